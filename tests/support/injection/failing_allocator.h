// Allocation failures on demand: a test program that lists failing_allocator.cpp among its
// sources replaces the global operator new, so that the nth allocation made after arming (in the
// program or in any library it loads) throws std::bad_alloc, as it would when memory runs out.
#pragma once

#include <functional>

namespace mfptest {

// Fails the nth allocation from now on (1 = the next one) for the lifetime of the object.
class AllocationFailure {
public:
    explicit AllocationFailure(long nth);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure &) = delete;
    AllocationFailure &operator=(const AllocationFailure &) = delete;

    // Whether the armed allocation was reached.
    bool Triggered() const;
};

// Runs call with its 1st, 2nd, 3rd, ... allocation failing, once each, until the call makes
// fewer allocations than the one armed (or limit is reached). After each run, outcome checks
// what the call reported; it runs with the allocator back to normal. Returns how many runs had an
// allocation fail, so that a test can tell a call that never allocates from one that was tested.
long FailEachAllocation(const std::function<void()> &call, const std::function<void()> &outcome, long limit = 400);

}  // namespace mfptest
