#include "kernel/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "private_files.h"
#include "root.h"

namespace mfpwin {

namespace {

// Writes all of the chunk; false with errno set when the file takes no more.
bool WriteAll(int fd, const char *data, size_t size)
{
    for (size_t written = 0; written < size;) {
        const ssize_t put = write(fd, data + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        written += static_cast<size_t>(put);
    }
    return true;
}

bool CopyAll(int from, int to)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(from, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || !WriteAll(to, chunk, static_cast<size_t>(got))) return false;
    }
}

}  // namespace

bool CopyFileContents(int from, const std::string &to, bool failIfExists, mode_t sourceMode)
{
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    const bool insideRoot = IsInsideRoot(to);
    const int out = insideRoot ? OpenPrivateFile(to.c_str(), flags) : open(to.c_str(), flags, sourceMode & 0777);
    if (out < 0) return false;
    // A program copied into the root (a driver's component server) still runs: the user's alone
    // as every file there, but with the owner's execute bit kept (0700).
    if (insideRoot && (sourceMode & S_IXUSR) != 0) fchmod(out, kPrivateFileMode | S_IXUSR);
    const bool copied = CopyAll(from, out);
    const int error = errno;
    if (close(out) != 0 || !copied) {
        const int failure = copied ? errno : error;
        unlink(to.c_str());
        errno = failure;
        return false;
    }
    return true;
}

}  // namespace mfpwin
