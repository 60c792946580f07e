// The progress line of mfpctl inventory on a terminal: printers done of all, devices silent so
// far, and the time left at the pace so far. Safe to call from every worker thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <mutex>

namespace mfpctl {

class InventoryProgress {
public:
    // shown: standard error is a terminal; otherwise nothing is ever written.
    InventoryProgress(size_t total, bool shown);
    // One printer finished.
    void Finished(bool silent);
    // Returns when every printer is done, redrawing the line meanwhile (the time left moves on
    // while silent devices keep every worker waiting).
    void WaitUntilDone();
    // Removes the line before the results are written.
    void Clear();

private:
    void Draw();

    std::mutex mutex_;
    std::condition_variable allDone_;
    const size_t total_;
    const bool shown_;
    size_t done_ = 0;
    size_t silent_ = 0;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace mfpctl
