#include "change_counter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "private_files.h"

namespace mfpwin::registry {

namespace {

// One page: the change number sits at its start.
constexpr off_t kCounterFileSize = 4096;

}  // namespace

ChangeCounter::ChangeCounter(const std::string &databasePath) : path_(databasePath + ".changes")
{
    const int fd = OpenPrivateFile(path_.c_str(), O_RDWR | O_CREAT);
    if (fd < 0) return;
    struct stat file {};
    // A file someone else owns, or one that is not a plain file, is not trusted with the
    // process's view of the store.
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid() ||
        (file.st_size < kCounterFileSize && ftruncate(fd, kCounterFileSize) != 0)) {
        close(fd);
        return;
    }
    void *mapped = mmap(nullptr, kCounterFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return;
    cell_ = static_cast<int64_t *>(mapped);
    device_ = file.st_dev;
    inode_ = file.st_ino;
}

ChangeCounter::~ChangeCounter()
{
    if (cell_ != nullptr) munmap(cell_, kCounterFileSize);
}

int64_t ChangeCounter::Load() const
{
    if (cell_ == nullptr) return -1;
    return std::atomic_ref<int64_t>(*cell_).load(std::memory_order_seq_cst);
}

void ChangeCounter::Publish(int64_t changes)
{
    if (cell_ != nullptr) std::atomic_ref<int64_t>(*cell_).store(changes, std::memory_order_seq_cst);
}

bool ChangeCounter::StillOnDisk() const
{
    if (cell_ == nullptr) return true;  // nothing is served from memory without a counter
    struct stat file {};
    return stat(path_.c_str(), &file) == 0 && file.st_dev == device_ && file.st_ino == inode_;
}

}  // namespace mfpwin::registry
