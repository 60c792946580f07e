// What the platform creates in the emulated root is the user's alone, whatever the umask:
// directories 0700, files and sockets 0600. Every place that creates something in the root does so
// through these calls. They keep no state, so the programs that write into the root beside the
// platform (the discovery stand-ins) link them too.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <filesystem>

namespace mfpwin {

inline constexpr mode_t kPrivateDirectoryMode = 0700;
inline constexpr mode_t kPrivateFileMode = 0600;

// Creates the directory and its missing parents, each 0700. False (errno set) when the
// directory is not there afterwards.
bool CreatePrivateDirectories(const std::filesystem::path &directory);

// The directory `name` of the open directory `at`, created 0700 when missing and opened without
// following a symbolic link (O_DIRECTORY | O_NOFOLLOW). The descriptor, or -1 with errno set.
int OpenPrivateDirectoryAt(int at, const char *name);

// open(2) of `name` relative to `at` (AT_FDCWD: a path) with O_CLOEXEC and O_NOFOLLOW added: a
// symbolic link at the name is never followed. With O_CREAT a new file is 0600, and a regular
// file of the user's that has another mode is set to 0600. The descriptor, or -1 with errno set.
int OpenPrivateFileAt(int at, const char *name, int flags);
inline int OpenPrivateFile(const char *path, int flags) { return OpenPrivateFileAt(AT_FDCWD, path, flags); }

// Sets 0600 on something a call created without taking a mode (a socket's bind). False (errno
// set) when it cannot.
bool MakePrivate(const std::filesystem::path &path);

}  // namespace mfpwin
