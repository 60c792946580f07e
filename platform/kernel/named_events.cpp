#include "kernel/named_events.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "private_files.h"
#include "root.h"

namespace mfpwin {

namespace {

constexpr size_t MaxEventNameLength = MAX_PATH;
constexpr size_t MaxReadableFileName = 160;

// One mapping of an event file per process, shared by every handle this process has to it.
class EventFile {
public:
    EventFile(int directoryFd, std::string name, int fd, EventState *state)
        : directoryFd_(directoryFd), name_(std::move(name)), fd_(fd), state_(state), ownerPid_(getpid())
    {
    }
    ~EventFile();

    EventState *State() const { return state_; }

private:
    int directoryFd_;  // the events directory, so the last close removes the name from it
    std::string name_;
    int fd_;
    EventState *state_;
    pid_t ownerPid_;
};

// Opens a file of the events directory: never through a symbolic link (one planted there must
// not let an event truncate the file it points to), never anything but a regular file, and a
// file created here is the user's alone (0600) whatever the umask. -1 with errno set otherwise.
int OpenRegularFile(int directoryFd, const char *name, int flags)
{
    const int fd = OpenPrivateFileAt(directoryFd, name, flags | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// The events directory, <root>/.kernel/events, created 0700 when missing and opened without
// following a symbolic link at either level: a link planted there would send the event files,
// their lock and the removal of stale names out of the root. -1 when it cannot be opened.
int OpenEventDirectory()
{
    const int root = open(RootDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return -1;
    const int kernel = OpenPrivateDirectoryAt(root, ".kernel");
    close(root);
    if (kernel < 0) return -1;
    const int events = OpenPrivateDirectoryAt(kernel, "events");
    close(kernel);
    return events;
}

// Serialises create, open and last close of event files, within and across processes.
class DirectoryLock {
public:
    explicit DirectoryLock(int directoryFd)
    {
        fd_ = OpenRegularFile(directoryFd, ".lock", O_RDWR | O_CREAT);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~DirectoryLock()
    {
        if (fd_ >= 0) close(fd_);  // releases the lock
    }
    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::mutex *openFilesMutex = new std::mutex;

std::map<std::string, std::weak_ptr<EventFile>> &OpenFiles()
{
    static auto *files = new std::map<std::string, std::weak_ptr<EventFile>>;
    return *files;
}

// A forked child starts with no event files of its own: it opens names afresh, so that its
// closes never release the parent's lock.
// The mutex is replaced too: another thread of the parent may have held it at the fork.
void ForgetOpenFilesInChild()
{
    openFilesMutex = new std::mutex;
    OpenFiles().clear();
}

std::once_flag forkHandlerOnce;

EventFile::~EventFile()
{
    munmap(state_, sizeof(EventState));
    if (ownerPid_ == getpid()) {
        DirectoryLock lock(directoryFd_);
        // The exclusive lock is granted only when no other process holds the name open.
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) unlinkat(directoryFd_, name_.c_str(), 0);
    }
    close(fd_);
    close(directoryFd_);
}

// The event's state, mapped from the file; null when it cannot be mapped or the file is too short
// to hold it (touching a mapped page beyond the file's end kills the process).
EventState *MapState(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(sizeof(EventState))) return nullptr;
    void *memory = mmap(nullptr, sizeof(EventState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<EventState *>(memory);
}

NamedEventResult Failure(DWORD error)
{
    NamedEventResult result;
    result.error = error;
    return result;
}

std::shared_ptr<EventObject> EventOf(const std::shared_ptr<EventFile> &file)
{
    return std::make_shared<EventObject>(file->State(), file);
}

NamedEventResult OpenOrCreate(const std::string &name, bool create, bool manualReset, bool initialState)
{
    std::call_once(forkHandlerOnce, [] { pthread_atfork(nullptr, nullptr, ForgetOpenFilesInChild); });
    if (name.size() > MaxEventNameLength) return Failure(ERROR_FILENAME_EXCED_RANGE);
    std::string fileName = EventFileName(name);
    if (fileName.empty()) return Failure(ERROR_PATH_NOT_FOUND);

    const std::filesystem::path root = RootDirectory();
    if (!UnsafeRootReason(root).empty()) return Failure(ERROR_ACCESS_DENIED);
    const std::string path = (root / ".kernel" / "events" / fileName).string();
    std::lock_guard processLock(*openFilesMutex);
    if (auto existing = OpenFiles()[path].lock()) {
        NamedEventResult result;
        result.event = EventOf(existing);
        result.existed = true;
        return result;
    }
    const int directory = OpenEventDirectory();
    if (directory < 0) return Failure(ERROR_ACCESS_DENIED);
    auto fail = [directory](int fd, DWORD error) {
        if (fd >= 0) close(fd);
        close(directory);
        return Failure(error);
    };
    std::optional<DirectoryLock> lock(std::in_place, directory);
    if (!lock->Held()) return fail(-1, ERROR_ACCESS_DENIED);

    bool existed = false;
    int fd = OpenRegularFile(directory, fileName.c_str(), O_RDWR);
    if (fd >= 0) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Left behind by processes that have all ended: the name no longer exists.
            if (!create) {
                unlinkat(directory, fileName.c_str(), 0);
                return fail(fd, ERROR_FILE_NOT_FOUND);
            }
        } else {
            existed = true;
        }
    } else if (errno != ENOENT) {
        return fail(-1, ERROR_ACCESS_DENIED);
    } else if (!create) {
        return fail(-1, ERROR_FILE_NOT_FOUND);
    } else {
        fd = OpenRegularFile(directory, fileName.c_str(), O_RDWR | O_CREAT | O_EXCL);
        if (fd < 0) return fail(-1, ERROR_ACCESS_DENIED);
    }

    if (!existed && ftruncate(fd, sizeof(EventState)) != 0) return fail(fd, ERROR_NOT_ENOUGH_MEMORY);
    // A file another process holds open is refused when it is too short, or has another magic,
    // to be an event's state.
    EventState *state = MapState(fd);
    if (!state || (existed && state->magic != EventStateMagic)) {
        if (state) munmap(state, sizeof(EventState));
        return fail(fd, existed ? ERROR_INVALID_HANDLE : ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!existed) EventObject::Initialise(*state, manualReset, initialState);
    flock(fd, LOCK_SH);  // from exclusive (fresh or stale file) or none to shared
    // The shared lock now keeps another process's last close from removing the name, so the
    // directory lock is let go before anything that may fail: an EventFile dropped on a failed
    // allocation takes the directory lock again to remove the name, and would wait for ever on
    // one still held here.
    lock.reset();

    std::shared_ptr<EventFile> file;
    try {
        file = std::make_shared<EventFile>(directory, fileName, fd, state);
    } catch (...) {
        munmap(state, sizeof(EventState));
        close(fd);
        close(directory);
        throw;
    }
    OpenFiles()[path] = file;
    NamedEventResult result;
    result.event = EventOf(file);
    result.existed = existed;
    return result;
}

}  // namespace

std::string EventFileName(const std::string &name)
{
    std::string local = name;
    for (const char *prefix : {"Global\\", "Local\\"}) {
        if (local.rfind(prefix, 0) == 0) {
            local.erase(0, std::char_traits<char>::length(prefix));
            break;
        }
    }
    if (local.empty() || local.find('\\') != std::string::npos) return {};

    std::string encoded;
    for (unsigned char c : local) {
        bool hidden = c == '.' && encoded.empty();  // never ".", ".." or the lock file
        if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !hidden)) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    if (encoded.size() <= MaxReadableFileName) return encoded;

    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the whole name
    for (unsigned char c : local) hash = (hash ^ c) * 1099511628211ull;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hash));
    return encoded.substr(0, MaxReadableFileName - 17) + suffix;
}

NamedEventResult CreateNamedEvent(const std::string &name, bool manualReset, bool initialState)
{
    return OpenOrCreate(name, true, manualReset, initialState);
}

NamedEventResult OpenNamedEvent(const std::string &name) { return OpenOrCreate(name, false, false, false); }

}  // namespace mfpwin
