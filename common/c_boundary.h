// Every exported C entry point (of the platform and of the three libraries) runs its body through
// CallAtBoundary, so that no C++ exception ever reaches a C caller: an exception thrown inside
// ends the call with the entry point's documented failure result and a last error instead of
// terminating the caller's process.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "mfpwin/kernel.h"
#include "mfpwin/types.h"

namespace mfpcommon {

// A failure that carries the error code the entry point reports for it (a damaged store, a
// missing key); thrown by the platform's internals and turned into that code at the boundary.
class CodedError : public std::runtime_error {
public:
    CodedError(DWORD code, const std::string &what) : std::runtime_error(what), code_(code) {}
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};

// Sets and returns the last error an escaped exception leaves: a CodedError's own code,
// ERROR_NOT_ENOUGH_MEMORY for an allocation failure, ERROR_INTERNAL_ERROR for anything else.
inline DWORD SetLastErrorFromException() noexcept
{
    DWORD code = ERROR_INTERNAL_ERROR;
    try {
        throw;
    } catch (const CodedError &error) {
        code = error.Code();
    } catch (const std::bad_alloc &) {
        code = ERROR_NOT_ENOUGH_MEMORY;
    } catch (...) {
    }
    SetLastError(code);
    return code;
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

// The same for entry points that return their error code (the registry's, the printer data
// calls, the RPC calls): an escaped exception returns the code it leaves as last error.
template <typename Body> auto CallAtBoundaryForStatus(Body &&body) noexcept -> decltype(body())
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return static_cast<decltype(body())>(SetLastErrorFromException());
    }
}

}  // namespace mfpcommon
