// Every exported C entry point (of the platform and of the three libraries) runs its body through
// CallAtBoundary, so that no C++ exception ever reaches a C caller: an exception thrown inside
// ends the call with the entry point's documented failure result and a last error instead of
// terminating the caller's process.
#pragma once

#include <new>
#include <utility>

#include "mfpwin/kernel.h"
#include "mfpwin/types.h"

namespace mfp {

// The last error an escaped exception leaves: ERROR_NOT_ENOUGH_MEMORY for an allocation failure,
// ERROR_INTERNAL_ERROR for anything else.
inline void SetLastErrorFromException() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc &) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    } catch (...) {
        SetLastError(ERROR_INTERNAL_ERROR);
    }
}

// Runs body() and returns its result; when body throws, sets the last error and returns failure.
template <typename Result, typename Body> Result CallAtBoundary(Result failure, Body &&body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        SetLastErrorFromException();
        return failure;
    }
}

// The same for entry points that return nothing: an escaped exception only sets the last error.
template <typename Body> void CallAtBoundary(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        SetLastErrorFromException();
    }
}

}  // namespace mfp
