// The objects behind kernel handles (events, threads, processes, tokens): the kind of handle
// CloseHandle closes and the waits wait on. They live in the platform's one handle space.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "handles/handle_space.h"
#include "mfpwin/kernel.h"

namespace mfpwin {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// No deadline for INFINITE, else now + milliseconds.
Deadline DeadlineAfter(DWORD milliseconds);

class KernelObject : public HandleObject {
public:
    // Whether a wait on the object can be satisfied. Objects that cannot be waited on say no and
    // report it through Waitable().
    virtual bool Waitable() const { return true; }
    // True when signalled, without consuming the signal.
    virtual bool IsSignaled() { return false; }
    // True when signalled; consumes the signal of an auto-reset object.
    virtual bool TryAcquire() { return IsSignaled(); }
    // Gives back a signal that TryAcquire consumed.
    virtual void Restore() {}
    // Blocks until TryAcquire succeeds or the deadline passes.
    virtual bool WaitUntil(const Deadline &deadline) = 0;
};

}  // namespace mfpwin
