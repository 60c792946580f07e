// CloseHandle and the waits on kernel objects.
#include <algorithm>
#include <thread>
#include <vector>

#include "kernel/kernel_object.h"
#include "common/c_boundary.h"

namespace {

// Larger counts, like a count of zero, fail with ERROR_INVALID_PARAMETER.
constexpr DWORD MaximumWaitObjects = 64;

// Several objects of different kinds cannot share one sleep, so a wait on many polls them,
// sleeping a little longer each round up to a few milliseconds.
class PollPause {
public:
    // Each call sleeps, then doubles the next pause up to 4 ms: 100, 200, 400, 800, 1600, 3200,
    // then 4000 microseconds from then on.
    void operator()()
    {
        std::this_thread::sleep_for(pause_);
        pause_ = std::min(pause_ * 2, std::chrono::microseconds(4000));
    }

private:
    std::chrono::microseconds pause_{100};
};

// An empty deadline means no limit, so it never times out.
bool TimedOut(const mfpwin::Deadline &deadline) { return deadline && std::chrono::steady_clock::now() >= *deadline; }

DWORD WaitForAny(const std::vector<std::shared_ptr<mfpwin::KernelObject>> &objects, const mfpwin::Deadline &deadline)
{
    // Objects are tried in index order each round, so when several are signalled the lowest index
    // wins and only that one is taken. The timeout is checked only after a full pass, so a zero
    // timeout still takes an object that is already signalled.
    for (PollPause pause;; pause()) {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->TryAcquire()) return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        }
        if (TimedOut(deadline)) return WAIT_TIMEOUT;
    }
}

// Takes every object once all are signalled. The objects are taken one after another; when
// another waiter takes one in between, those already taken are given back and the wait goes on.
bool AcquireAll(const std::vector<std::shared_ptr<mfpwin::KernelObject>> &objects)
{
    // The first failure gives back every object taken so far, in reverse order.
    for (size_t taken = 0; taken < objects.size(); ++taken) {
        if (!objects[taken]->TryAcquire()) {
            while (taken > 0) objects[--taken]->Restore();
            return false;
        }
    }
    return true;
}

DWORD WaitForAll(const std::vector<std::shared_ptr<mfpwin::KernelObject>> &objects, const mfpwin::Deadline &deadline)
{
    for (PollPause pause;; pause()) {
        // IsSignaled only looks, so nothing is consumed until all of them appear signalled; the
        // actual taking is left to AcquireAll.
        bool allSignaled =
            std::all_of(objects.begin(), objects.end(), [](auto &object) { return object->IsSignaled(); });
        // If AcquireAll fails it has already restored what it took, so the loop just polls again.
        if (allSignaled && AcquireAll(objects)) return WAIT_OBJECT_0;
        if (TimedOut(deadline)) return WAIT_TIMEOUT;
    }
}

}  // namespace

MFPAPI BOOL CloseHandle(HANDLE object)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Only handles of a KernelObject are removed; any other value fails with
        // ERROR_INVALID_HANDLE.
        if (!mfpwin::RemoveHandleOf<mfpwin::KernelObject>(object)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return TRUE;
    });
}

MFPAPI DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return mfpcommon::CallAtBoundary<DWORD>(WAIT_FAILED, [&]() -> DWORD {
        std::shared_ptr<mfpwin::KernelObject> object = mfpwin::LookupHandleAs<mfpwin::KernelObject>(handle);
        // An object that is not Waitable is refused exactly like an unknown handle.
        if (!object || !object->Waitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        return object->WaitUntil(mfpwin::DeadlineAfter(milliseconds)) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    });
}

MFPAPI DWORD WaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds)
{
    return mfpcommon::CallAtBoundary<DWORD>(WAIT_FAILED, [&]() -> DWORD {
        if (count == 0 || count > MaximumWaitObjects || !handles) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        std::vector<std::shared_ptr<mfpwin::KernelObject>> objects;
        // Every handle is checked before any wait starts, so one bad handle fails the whole call
        // without taking anything.
        for (DWORD i = 0; i < count; ++i) {
            std::shared_ptr<mfpwin::KernelObject> object = mfpwin::LookupHandleAs<mfpwin::KernelObject>(handles[i]);
            if (!object || !object->Waitable()) {
                SetLastError(ERROR_INVALID_HANDLE);
                return WAIT_FAILED;
            }
            objects.push_back(std::move(object));
        }
        // A single object uses its own blocking wait instead of polling, and yields WAIT_OBJECT_0
        // whatever waitAll says.
        if (count == 1)
            return objects[0]->WaitUntil(mfpwin::DeadlineAfter(milliseconds)) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
        // The deadline is fixed once, before polling, so every round measures against the same end
        // time.
        mfpwin::Deadline deadline = mfpwin::DeadlineAfter(milliseconds);
        return waitAll ? WaitForAll(objects, deadline) : WaitForAny(objects, deadline);
    });
}
