#include "private_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mfpwin {

namespace {

// mkdir gives the mode less the umask; a restrictive umask (0777) would leave the directory
// unusable, so the mode is set again on what was just made.
bool MakeDirectoryAt(int at, const char *name)
{
    if (mkdirat(at, name, kPrivateDirectoryMode) != 0) return errno == EEXIST;
    fchmodat(at, name, kPrivateDirectoryMode, 0);
    return true;
}

}  // namespace

bool CreatePrivateDirectories(const std::filesystem::path &directory)
{
    // Nearly always the directory is there already: one call finds that out, and the parents
    // are walked only when it is missing.
    if (MakeDirectoryAt(AT_FDCWD, directory.c_str())) return true;
    if (errno != ENOENT) return false;
    std::filesystem::path prefix;
    for (const auto &part : directory) {
        prefix /= part;
        if (!MakeDirectoryAt(AT_FDCWD, prefix.c_str())) return false;
    }
    return true;
}

int OpenPrivateDirectoryAt(int at, const char *name)
{
    if (!MakeDirectoryAt(at, name)) return -1;
    return openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int OpenPrivateFileAt(int at, const char *name, int flags)
{
    const int fd = openat(at, name, flags | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
    if (fd < 0 || (flags & O_CREAT) == 0) return fd;
    // Changing a file's mode writes its inode even when the mode stays the same.
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
        (status.st_mode & 07777) != kPrivateFileMode)
        fchmod(fd, kPrivateFileMode);
    return fd;
}

bool MakePrivate(const std::filesystem::path &path) { return chmod(path.c_str(), kPrivateFileMode) == 0; }

}  // namespace mfpwin
