// Sending, posting and retrieving messages.
#include "mfpwin/kernel.h"
#include "user/message_queue.h"
#include "user/thread_id.h"
#include "user/window_table.h"
#include "common/c_boundary.h"

using namespace mfpwin::user;

// Goes through DeliverMessage: on the window's own thread the procedure runs at once, and from any
// other thread the caller blocks until the owner answers. An unknown window answers 0 with
// ERROR_INVALID_HANDLE.
MFPAPI LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return mfpcommon::CallAtBoundary<LRESULT>(
        0, [&]() -> LRESULT { return DeliverMessage(window, message, wParam, lParam); });
}

MFPAPI BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // A null window posts a thread message to the caller's own queue, creating the queue if
        // needed.
        DWORD threadId = CurrentThreadId();
        if (window != nullptr) {
            std::shared_ptr<Window> record = FindWindowRecord(window);
            if (!record) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            std::lock_guard lock(WindowTableMutex());
            threadId = record->threadId;
        }
        // Fails when the owner's thread never had a queue or has ended; the message is then lost.
        if (!PostToThread(threadId, MSG{window, message, wParam, lParam, 0, {0, 0}})) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        return TRUE;
    });
}

MFPAPI BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Fails for a thread that never used windows or has ended; only the calling thread gets a
        // queue created on demand.
        if (!PostToThread(threadId, MSG{nullptr, message, wParam, lParam, 0, {0, 0}})) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        return TRUE;
    });
}

MFPAPI void PostQuitMessage(int exitCode)
{
    mfpcommon::CallAtBoundary([&] {
        std::shared_ptr<ThreadQueue> self = CurrentQueue();
        std::lock_guard lock(self->mutex);
        // Quit is a flag, not a queued message, so a second call only replaces the code, and
        // GetMessage sees WM_QUIT only after every posted message that passes its filter.
        self->quitPosted = true;
        self->quitCode = exitCode;
        self->wake.notify_all();
    });
}

MFPAPI BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (message == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            // Null gives -1, which callers can tell apart from FALSE for WM_QUIT and TRUE for any
            // other message.
            return -1;
        }
        for (;;) {
            // Sent messages are answered before each look at the posted ones. The wait's condition
            // is always false, so only a new sent or posted message or a quit ends it.
            HandleSentMessages();
            if (TakePostedMessage(message, window, filterMin, filterMax, true)) return message->message != WM_QUIT;
            WaitForMessages([] { return false; });
        }
    });
}

MFPAPI BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HandleSentMessages();
        if (message == nullptr) return FALSE;
        return TakePostedMessage(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
    });
}

MFPAPI BOOL TranslateMessage(const MSG *message)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Only key downs make characters. Letters become lower case whatever the Shift state, e.g.
        // 'Q' gives 'Q' - 'A' + 'a' = 'q'; digits and the listed control keys pass unchanged.
        if (message == nullptr || message->message != WM_KEYDOWN) return FALSE;
        WPARAM key = message->wParam;
        WPARAM character;
        if (key >= 'A' && key <= 'Z')
            character = key - 'A' + 'a';
        else if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_BACK || key == VK_RETURN ||
                 key == VK_ESCAPE || key == VK_TAB)
            character = key;
        else
            return FALSE;
        // The character is posted, not sent, so it arrives after the key down has been dispatched.
        return PostMessageA(message->hwnd, WM_CHAR, character, message->lParam);
    });
}

MFPAPI LRESULT DispatchMessageA(const MSG *message)
{
    return mfpcommon::CallAtBoundary<LRESULT>(0, [&]() -> LRESULT {
        if (message == nullptr || message->hwnd == nullptr) return 0;
        std::shared_ptr<Window> record = FindWindowRecord(message->hwnd);
        if (!record) return 0;
        {
            std::lock_guard lock(WindowTableMutex());
            // A message for another thread's window is dropped with 0 instead of running its
            // procedure on the wrong thread.
            if (record->threadId != CurrentThreadId()) return 0;
        }
        return CallWindowProcedure(message->hwnd, message->message, message->wParam, message->lParam);
    });
}

MFPAPI BOOL InSendMessage(void)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<ThreadQueue> self = CurrentQueue();
        std::lock_guard lock(self->mutex);
        // Tasks from RunOnWindowThread count too, since HandleSentMessages raises the counter for
        // every entry it runs.
        return self->handlingSent > 0;
    });
}
