// Where the emulated Windows installation lives: the directory named by MFP_ROOT (default
// $XDG_DATA_HOME/mfp, else ~/.local/share/mfp). Read afresh on every call, so a process (or a
// test) that changes MFP_ROOT works on the new root from then on.
#pragma once

#include <filesystem>
#include <string>

namespace mfpwin {

// The root directory, created (with its parents, 0700) when missing.
std::filesystem::path RootDirectory();

// Whether the path lies inside the root (symbolic links and ".." resolved as far as the path
// exists).
bool IsInsideRoot(const std::filesystem::path &path);

// Why the root must not be used (other users may write to it), or empty when it may.
std::string UnsafeRootReason(const std::filesystem::path &root);

}  // namespace mfpwin
