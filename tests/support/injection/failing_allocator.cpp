/*
 * Replaces the global operator new and delete so a test can make one chosen allocation throw.
 * AllocationFailure arms a shared countdown. Each allocation decrements it while it is positive,
 * and the allocation that finds it at 1 throws bad_alloc and sets triggered. FailEachAllocation
 * arms failures 1, 2, 3 and so on in turn until a run no longer reaches the armed one.
 */
#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> countdown{0};
std::atomic<bool> triggered{false};

void *Allocate(std::size_t size)
{
    // The compare-exchange loop decrements only while the count is positive, and left keeps the
    // value seen before the decrement. Concurrent allocations each take a different value, so only
    // the one that saw 1 fails.
    long left = countdown.load(std::memory_order_relaxed);
    while (left > 0 && !countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    if (left == 1) {
        triggered = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be mistaken for exhaustion. Asking for 1 byte keeps a
    // real block.
    if (void *memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// Every form of allocation goes through Allocate and every release to free, so that blocks are
// always returned to the allocator they came from.
void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn the injected bad_alloc into a null return, as these forms report failure.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Every block came from malloc in Allocate, so each delete form releases with free.
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, const std::nothrow_t &) noexcept { std::free(memory); }

namespace mfptest {

AllocationFailure::AllocationFailure(long nth)
{
    // triggered is cleared before the count is set, so a result from an earlier arming cannot leak
    // into this one.
    triggered = false;
    countdown = nth;
}

// Disarming on destruction lets later code, including the outcome check, allocate normally.
AllocationFailure::~AllocationFailure() { countdown = 0; }

bool AllocationFailure::Triggered() const { return triggered; }

long FailEachAllocation(const std::function<void()> &call, const std::function<void()> &outcome, long limit)
{
    long nth = 1;
    // Example: a call making 3 allocations fails at nth 1, 2 and 3. At nth 4 the armed allocation
    // is not reached, so the function returns 3.
    for (; nth <= limit; ++nth) {
        bool reached = false;
        {
            AllocationFailure failure(nth);
            call();
            reached = failure.Triggered();
        }
        outcome();
        if (!reached) return nth - 1;
    }
    return limit;
}

}  // namespace mfptest
