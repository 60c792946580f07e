#include "snmpquery/questions/box_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "common/windows_error.h"

namespace mfpquery {

namespace {

constexpr size_t kRecordSize = sizeof(MIRVALE_BOX_ENTRY::number) + sizeof(MIRVALE_BOX_ENTRY::name);
// How many names beside the path are tried for the new file before giving up.
constexpr int kTemporaryNameTries = 100;

// The file is created or written where it already stands, so a missing name can only be a
// missing folder on the way (ERROR_PATH_NOT_FOUND, as Windows answers a create there), and
// running out of temporary names (EEXIST) is a write that could not be made, not the caller's
// file standing in the way.
DWORD FileError(int error)
{
    if (error == ENOENT) return ERROR_PATH_NOT_FOUND;
    if (error == EEXIST) return ERROR_CANTWRITE;
    return mfpcommon::WindowsErrorFromErrno(error, ERROR_CANTWRITE);
}

bool Fail(DWORD error)
{
    SetLastError(error);
    return false;
}

bool WriteAll(int fd, const char *data, size_t size)
{
    for (size_t written = 0; written < size;) {
        const ssize_t put = write(fd, data + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        written += static_cast<size_t>(put);
    }
    return true;
}

bool WriteRecords(int fd, const MIRVALE_BOX_ENTRY *entry)
{
    for (; entry != nullptr; entry = entry->next)
        if (!WriteAll(fd, reinterpret_cast<const char *>(entry), kRecordSize)) return false;
    return true;
}

// The path a symbolic link at `path` leads to, so that the file behind it is replaced and the link
// kept; the path itself otherwise.
std::string FinalPath(const char *path)
{
    struct stat status {};
    if (lstat(path, &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

// A device or FIFO takes the records as they come; opened without waiting for a reader.
bool WriteInPlace(const std::string &path, const MIRVALE_BOX_ENTRY *entry)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Fail(FileError(errno));
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteRecords(fd, entry);
    return close(fd) == 0 && written ? true : Fail(ERROR_CANTWRITE);
}

// A new file in the path's directory, with the mode a newly created file gets (0666 less the
// umask); -1 with errno set when none can be made.
int CreateBeside(const std::string &path, std::string &created)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        created = directory + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool WriteBoxFile(const char *path, const MIRVALE_BOX_ENTRY *entry)
{
    const std::string target = FinalPath(path);
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(target, entry);

    std::string created;
    const int fd = CreateBeside(target, created);
    if (fd < 0) return Fail(FileError(errno));
    if (exists) fchmod(fd, existing.st_mode & 07777);
    bool written = WriteRecords(fd, entry);
    if (close(fd) != 0) written = false;
    if (!written || rename(created.c_str(), target.c_str()) != 0) {
        const DWORD error = written ? FileError(errno) : ERROR_CANTWRITE;
        unlink(created.c_str());  // only the file this call made
        return Fail(error);
    }
    return true;
}

}  // namespace mfpquery
