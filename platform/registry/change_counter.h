// The change number of one registry file, shared by every process that uses the file through a
// small memory-mapped file beside it ("<database>.changes"), so that checking whether the store
// has changed costs no system call. Each write transaction stores its new change number here
// just before it commits; a process that finds the number it last read from the store knows the
// store still holds what it read then.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace mfpwin::registry {

class ChangeCounter {
public:
    // Opens (or creates, 0600) the counter file of databasePath. A counter that cannot be set
    // up is unavailable: Load() then never matches a change number, and nothing is served from
    // memory.
    explicit ChangeCounter(const std::string &databasePath);
    ~ChangeCounter();
    ChangeCounter(const ChangeCounter &) = delete;
    ChangeCounter &operator=(const ChangeCounter &) = delete;

    // The change number last published by any process; -1 when the counter is unavailable.
    int64_t Load() const;
    void Publish(int64_t changes);
    // False once the counter file has been removed or replaced.
    bool StillOnDisk() const;

private:
    std::string path_;
    int64_t *cell_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace mfpwin::registry
