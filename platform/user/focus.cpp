/*
 * Keeps the keyboard focus and the active window per thread in thread-local handles, so each
 * thread sees and changes only its own. SetFocus sends WM_KILLFOCUS to the old focus and
 * WM_SETFOCUS to the new one, while activation only records the handle and sends nothing. The
 * setters accept only windows whose record belongs to the calling thread, and ReleaseFocusOf
 * clears a handle once its window goes away.
 */
#include "user/focus.h"

#include "mfpwin/kernel.h"
#include "user/message_queue.h"
#include "user/thread_id.h"
#include "user/window_table.h"
#include "common/c_boundary.h"

namespace mfpwin::user {
namespace {

thread_local HWND focusWindow = nullptr;
thread_local HWND activeWindow = nullptr;

bool OwnedByCaller(HWND window)
{
    // The window table's mutex is held only while threadId is read, after the record is found.
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) return false;
    std::lock_guard lock(WindowTableMutex());
    return record->threadId == CurrentThreadId();
}

}  // namespace

void ReleaseFocusOf(HWND window)
{
    // Clears only the calling thread's copies; another thread's focus naming this window is left
    // as it is.
    if (focusWindow == window) focusWindow = nullptr;
    if (activeWindow == window) activeWindow = nullptr;
}

}  // namespace mfpwin::user

using namespace mfpwin::user;

MFPAPI HWND SetFocus(HWND window)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        HWND previous = focusWindow;
        if (window != nullptr && !OwnedByCaller(window)) {
            SetLastError(IsWindow(window) ? ERROR_WINDOW_OF_OTHER_THREAD : ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (window == previous) return previous;
        // Focus moves before WM_KILLFOCUS is sent, and WM_SETFOCUS follows only if the old
        // window's handler did not move focus again meanwhile.
        focusWindow = window;
        if (previous != nullptr && IsWindow(previous))
            CallWindowProcedure(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
        if (window != nullptr && focusWindow == window)
            CallWindowProcedure(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
        return previous;
    });
}

MFPAPI HWND GetFocus(void)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND { return focusWindow; });
}

MFPAPI HWND GetActiveWindow(void)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND { return activeWindow; });
}

MFPAPI HWND SetActiveWindow(HWND window)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        if (window != nullptr && !OwnedByCaller(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        HWND previous = activeWindow;
        activeWindow = window;
        return previous;
    });
}

MFPAPI HWND GetForegroundWindow(void)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND { return activeWindow; });
}

MFPAPI BOOL SetForegroundWindow(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!OwnedByCaller(window)) return FALSE;
        activeWindow = window;
        return TRUE;
    });
}
