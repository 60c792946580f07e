// Copying one file's contents into a new (or replaced) file, as CopyFileA and the driver
// installation do.
#pragma once

#include <sys/types.h>

#include <string>

namespace mfpwin {

// Copies the open file `from` into the file at `to` (created, or truncated unless failIfExists).
// A file made inside the root is the user's alone (0600); elsewhere it gets sourceMode less the
// umask. A copy that fails midway is removed, so no half-written file is left behind. False with
// errno set on failure.
bool CopyFileContents(int from, const std::string &to, bool failIfExists, mode_t sourceMode);

}  // namespace mfpwin
