/*
 * Finished counts each printer under one mutex and redraws the terminal line at most once per 100
 * ms, but always for the last printer. WaitUntilDone sleeps on the condition variable that the
 * final Finished signals, redrawing every 500 ms meanwhile. Clear then erases the line.
 */
#include "inventory_progress.h"

#include <cstdio>

namespace mfpctl {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

InventoryProgress::InventoryProgress(size_t total, bool shown) : total_(total), shown_(shown) {}

void InventoryProgress::Finished(bool silent)
{
    std::lock_guard lock(mutex_);
    ++done_;
    if (silent) ++silent_;
    if (done_ == total_) allDone_.notify_all();
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn_ < kRedrawEvery && done_ != total_) return;
    drawn_ = now;
    Draw();
}

void InventoryProgress::Draw()
{
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The time left scales the mean time per finished printer. With 20 s gone and 4 of 10 done,
    // that is 20 / 4 * 6 = 30 s. Before the first printer finishes, nothing is estimated.
    const double left = done_ == 0 ? 0 : elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_);
    std::fprintf(stderr, "\r\033[K%zu/%zu printers, %zu silent, about %.0f s left", done_, total_, silent_, left);
    std::fflush(stderr);
}

void InventoryProgress::WaitUntilDone()
{
    std::unique_lock lock(mutex_);
    while (!allDone_.wait_for(lock, kRedrawEvery * 5, [this] { return done_ == total_; }))
        if (shown_) Draw();
}

void InventoryProgress::Clear()
{
    std::lock_guard lock(mutex_);
    if (!shown_) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
}

}  // namespace mfpctl
