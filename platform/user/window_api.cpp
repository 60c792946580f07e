// Creating, destroying, finding and changing windows.
#include <unistd.h>

#include <algorithm>

#include "mfpwin/kernel.h"
#include "user/focus.h"
#include "user/front_end.h"
#include "user/message_queue.h"
#include "user/thread_id.h"
#include "user/window_class.h"
#include "user/window_table.h"
#include "common/c_boundary.h"
#include "common/ascii_case.h"
#include "common/bounded_copy.h"

using namespace mfpwin::user;

namespace {

// Same as FindWindowRecord, but a missing record also sets ERROR_INVALID_WINDOW_HANDLE. Queries
// such as IsWindow call FindWindowRecord directly and leave the last error alone.
std::shared_ptr<Window> Lookup(HWND window)
{
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// Follows parent links up to the window that has no parent. The lock is released before each next
// lookup. A broken link gives nullptr. Example: child C of child P of top-level T gives T.
HWND TopLevelOf(HWND window)
{
    for (;;) {
        std::shared_ptr<Window> record = FindWindowRecord(window);
        if (!record) return nullptr;
        std::lock_guard lock(WindowTableMutex());
        if (record->parent == nullptr) return window;
        window = record->parent;
    }
}

// Declared ahead because DestroyTree and DestroyOwnedWindows call each other.
void DestroyTree(HWND window);

void DestroyOwnedWindows(HWND owner)
{
    // Iterates a snapshot, because DestroyTree removes records from the table while this loop
    // runs. The destroying check skips pop-ups that are already being torn down.
    for (const auto &record : AllWindowRecords()) {
        bool owned;
        {
            std::lock_guard lock(WindowTableMutex());
            owned = record->owner == owner && !record->destroying;
        }
        if (owned) DestroyTree(record->handle);
    }
}

// Destroys a window after its owned pop-ups; WM_DESTROY reaches a parent before its children,
// WM_NCDESTROY the children before the parent.
void DestroyTree(HWND window)
{
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) return;
    {
        std::lock_guard lock(WindowTableMutex());
        // The flag makes a second entry return at once, whether it comes from a window procedure
        // calling DestroyWindow during WM_DESTROY or from an owner cycle.
        if (record->destroying) return;
        record->destroying = true;
    }
    DestroyOwnedWindows(window);
    CallWindowProcedure(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(WindowTableMutex());
        // Copied under the lock, because each child's DestroyTree erases that child from this
        // vector.
        children = record->children;
    }
    for (HWND child : children) DestroyTree(child);
    CallWindowProcedure(window, WM_NCDESTROY, 0, 0);
    ReleaseFocusOf(window);
    CurrentFrontEnd().WindowDestroyed(window);
    // The state is moved out under the lock but destroyed when this function returns, so its
    // destructor runs without the table lock held.
    std::unique_ptr<WindowState> state;
    {
        std::lock_guard lock(WindowTableMutex());
        if (std::shared_ptr<Window> parent = FindWindowRecord(record->parent)) {
            auto &siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        }
        state = std::move(record->state);
    }
    // The local shared_ptr keeps the record alive after removal, so its threadId can still be read
    // on the next line.
    RemoveWindowRecord(window);
    ReleaseMessagesSentTo(window, record->threadId);
}

// A null pattern matches anything; otherwise the comparison ignores ASCII case.
bool MatchesText(const char *wanted, const std::string &actual)
{
    return wanted == nullptr || mfpcommon::EqualsAsciiNoCase(wanted, actual);
}

}  // namespace

// Validates the class and parent, registers the record, links a child into its parent and sends
// WM_NCCREATE then WM_CREATE. The front end hears about the window only if both succeed.
MFPAPI HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::shared_ptr<WindowClass> windowClass = FindWindowClass(className);
        if (!windowClass) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        std::shared_ptr<Window> parentRecord = parent != nullptr ? FindWindowRecord(parent) : nullptr;
        if (parent != nullptr && !parentRecord) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if ((style & WS_CHILD) && !parentRecord) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        // The creating thread owns the window: its queue must exist before anyone sends to it.
        CurrentQueue();
        auto record = std::make_shared<Window>();
        record->threadId = CurrentThreadId();
        record->windowClass = windowClass;
        record->procedure = windowClass->procedure;
        record->style = style;
        record->exStyle = exStyle;
        record->instance = instance;
        if (style & WS_CHILD) {
            record->parent = parent;
            // For a child, the menu argument carries the control id.
            record->id = static_cast<int>(reinterpret_cast<INT_PTR>(menuOrId));
        } else {
            // A pop-up's owner is always recorded as a top-level window, even when a child was
            // passed as parent.
            record->owner = parent != nullptr ? TopLevelOf(parent) : nullptr;
        }
        // CW_USEDEFAULT in x or width zeroes both values of that pair. Example: x=CW_USEDEFAULT,
        // y=40 gives position (0,0).
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        record->rect = RECT{x, y, x + width, y + height};
        // Rounds the class's extra bytes up to whole LONG_PTR slots. With 8-byte slots, 12 bytes
        // gives (12+7)/8 = 2 slots and 0 bytes gives none.
        record->extra.assign((windowClass->windowExtraBytes + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
        // The record is in the table before WM_NCCREATE, so the window procedure can already use
        // the handle.
        HWND handle = AddWindowRecord(record);
        if (parentRecord && (style & WS_CHILD)) {
            std::lock_guard lock(WindowTableMutex());
            parentRecord->children.push_back(handle);
        }

        // Carries the adjusted x, y, width and height, not the CW_USEDEFAULT values the caller
        // passed.
        CREATESTRUCTA create{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                             windowName, className, exStyle};
        // A zero result from WM_NCCREATE or -1 from WM_CREATE aborts creation. DestroyTree then
        // sends WM_DESTROY and WM_NCDESTROY and unlinks the record before nullptr is returned.
        if (!CallWindowProcedure(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
            CallWindowProcedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
            DestroyTree(handle);
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        CurrentFrontEnd().WindowCreated(handle);
        return handle;
    });
}

// Only the thread that created the window may destroy it; other threads get ERROR_ACCESS_DENIED.
MFPAPI BOOL DestroyWindow(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return FALSE;
        {
            std::lock_guard lock(WindowTableMutex());
            if (record->threadId != CurrentThreadId()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
        }
        DestroyTree(window);
        return TRUE;
    });
}

// A window whose teardown has started already reports FALSE, even though its record is still in
// the table.
MFPAPI BOOL IsWindow(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = FindWindowRecord(window);
        if (!record) return FALSE;
        std::lock_guard lock(WindowTableMutex());
        return !record->destroying;
    });
}

MFPAPI HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::vector<std::shared_ptr<Window>> windows = AllWindowRecords();
        std::lock_guard lock(WindowTableMutex());
        // The newest top-level window is the one on top.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            const Window &window = **it;
            if (window.parent != nullptr || window.destroying) continue;
            // An atom is compared by class identity via FindWindowClass. A name is compared with
            // the class name ignoring ASCII case.
            if (className != nullptr && IS_INTRESOURCE(className)) {
                if (FindWindowClass(className) != window.windowClass) continue;
            } else if (!MatchesText(className, window.windowClass->name)) {
                continue;
            }
            if (MatchesText(windowName, window.text)) return window.handle;
        }
        return nullptr;
    });
}

// The process id is the current process's, since all windows live in this process table.
MFPAPI DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return 0;
        if (processId != nullptr) *processId = static_cast<DWORD>(getpid());
        std::lock_guard lock(WindowTableMutex());
        return record->threadId;
    });
}

// Returns the length CopyTextBounded reports. A null buffer or a count of zero or less returns 0.
MFPAPI int GetClassNameA(HWND window, LPSTR className, int maxCount)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record || className == nullptr || maxCount <= 0) return 0;
        return static_cast<int>(
            mfpcommon::CopyTextBounded(className, static_cast<size_t>(maxCount), record->windowClass->name).length);
    });
}

// Returns the previous disabled state: nonzero if the window was disabled before the call.
MFPAPI BOOL EnableWindow(HWND window, BOOL enable)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return FALSE;
        bool wasDisabled;
        {
            std::lock_guard lock(WindowTableMutex());
            wasDisabled = (record->style & WS_DISABLED) != 0;
            if (enable)
                record->style &= ~WS_DISABLED;
            else
                record->style |= WS_DISABLED;
        }
        // No change means no message. Example: enable=TRUE on an enabled window gives false ==
        // !TRUE, so it returns FALSE silently.
        if (wasDisabled == !enable) return wasDisabled;
        // Focus leaves a window that is being disabled before WM_ENABLE is delivered.
        if (!enable && GetFocus() == window) SetFocus(nullptr);
        DeliverMessage(window, WM_ENABLE, enable != 0, 0);
        CurrentFrontEnd().WindowChanged(window);
        return wasDisabled;
    });
}

MFPAPI BOOL IsWindowEnabled(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = FindWindowRecord(window);
        if (!record) return FALSE;
        std::lock_guard lock(WindowTableMutex());
        return (record->style & WS_DISABLED) == 0;
    });
}

MFPAPI BOOL ShowWindow(HWND window, int command)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return FALSE;
        // Every command except SW_HIDE shows the window. The result is the previous visibility.
        bool show = command != SW_HIDE;
        bool wasVisible;
        {
            std::lock_guard lock(WindowTableMutex());
            wasVisible = (record->style & WS_VISIBLE) != 0;
            if (show)
                record->style |= WS_VISIBLE;
            else
                record->style &= ~WS_VISIBLE;
        }
        // WM_SHOWWINDOW and the front-end update happen only when visibility actually flips.
        if (wasVisible != show) {
            DeliverMessage(window, WM_SHOWWINDOW, show, 0);
            CurrentFrontEnd().WindowChanged(window);
        }
        return wasVisible;
    });
}

// A window counts as visible only if it and every ancestor carry WS_VISIBLE. A missing ancestor
// record gives FALSE.
MFPAPI BOOL IsWindowVisible(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        for (;;) {
            std::shared_ptr<Window> record = FindWindowRecord(window);
            if (!record) return FALSE;
            std::lock_guard lock(WindowTableMutex());
            if (!(record->style & WS_VISIBLE)) return FALSE;
            if (record->parent == nullptr) return TRUE;
            window = record->parent;
        }
    });
}

MFPAPI BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!Lookup(window)) return FALSE;
        // Text goes through WM_SETTEXT so the window procedure decides what is stored. A null text
        // is sent as an empty string.
        return DeliverMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
    });
}

MFPAPI int GetWindowTextA(HWND window, LPSTR text, int maxCount)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        // The buffer is emptied first, so every failure path leaves the caller an empty string.
        if (text != nullptr && maxCount > 0) text[0] = '\0';
        if (!Lookup(window) || text == nullptr || maxCount <= 0) return 0;
        return static_cast<int>(DeliverMessage(window, WM_GETTEXT, maxCount, reinterpret_cast<LPARAM>(text)));
    });
}

MFPAPI int GetWindowTextLengthA(HWND window)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        if (!Lookup(window)) return 0;
        return static_cast<int>(DeliverMessage(window, WM_GETTEXTLENGTH, 0, 0));
    });
}

// A move keeps the current size. A resize keeps the current top-left corner. Example: rect
// (10,10,110,60) moved to (0,0) becomes (0,0,100,50).
MFPAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return FALSE;
        {
            std::lock_guard lock(WindowTableMutex());
            if (!(flags & SWP_NOMOVE)) {
                LONG w = record->rect.right - record->rect.left, h = record->rect.bottom - record->rect.top;
                record->rect = RECT{x, y, x + w, y + h};
            }
            if (!(flags & SWP_NOSIZE)) {
                record->rect.right = record->rect.left + width;
                record->rect.bottom = record->rect.top + height;
            }
            // Of the z-order targets, only HWND_TOPMOST and HWND_NOTOPMOST have an effect, and
            // only on WS_EX_TOPMOST.
            if (!(flags & SWP_NOZORDER)) {
                if (insertAfter == HWND_TOPMOST)
                    record->exStyle |= WS_EX_TOPMOST;
                else if (insertAfter == HWND_NOTOPMOST)
                    record->exStyle &= ~WS_EX_TOPMOST;
            }
        }
        if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
        if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
        // The front end is told on every successful call, even if nothing changed.
        CurrentFrontEnd().WindowChanged(window);
        return TRUE;
    });
}

// The repaint flag is ignored; the front end is notified anyway through SetWindowPos.
MFPAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

MFPAPI BOOL GetWindowRect(HWND window, LPRECT rect)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // The desktop has no record; its rectangle comes from the front end's screen.
        if (window == GetDesktopWindow()) {
            if (rect) *rect = CurrentFrontEnd().ScreenRect();
            return rect != nullptr;
        }
        std::shared_ptr<Window> record = Lookup(window);
        if (!record || rect == nullptr) return FALSE;
        std::lock_guard lock(WindowTableMutex());
        *rect = record->rect;
        // Children keep parent-relative positions; report them on the screen.
        for (HWND parent = record->parent; parent != nullptr;) {
            std::shared_ptr<Window> parentRecord = FindWindowRecord(parent);
            if (!parentRecord) break;
            rect->left += parentRecord->rect.left;
            rect->right += parentRecord->rect.left;
            rect->top += parentRecord->rect.top;
            rect->bottom += parentRecord->rect.top;
            parent = parentRecord->parent;
        }
        return TRUE;
    });
}

MFPAPI BOOL GetClientRect(HWND window, LPRECT rect)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        RECT windowRect;
        if (rect == nullptr || !GetWindowRect(window, &windowRect)) return FALSE;
        *rect = RECT{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
        return TRUE;
    });
}

MFPAPI HWND GetParent(HWND window)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return nullptr;
        std::lock_guard lock(WindowTableMutex());
        // A child reports its parent; a pop-up reports its owner.
        return (record->style & WS_CHILD) ? record->parent : record->owner;
    });
}

MFPAPI HWND GetWindow(HWND window, UINT command)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::shared_ptr<Window> record = Lookup(window);
        if (!record) return nullptr;
        std::lock_guard lock(WindowTableMutex());
        if (command == GW_OWNER) return record->owner;
        // Sibling order is the parent's children vector, which is creation order. Top-level
        // windows have no parent record, so the sibling commands give nullptr for them.
        if (command == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
        std::shared_ptr<Window> parent = FindWindowRecord(record->parent);
        if (!parent) return nullptr;
        const auto &siblings = parent->children;
        auto self = std::find(siblings.begin(), siblings.end(), window);
        switch (command) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        case GW_HWNDNEXT: return self + 1 < siblings.end() ? *(self + 1) : nullptr;
        case GW_HWNDPREV: return self > siblings.begin() ? *(self - 1) : nullptr;
        default: return nullptr;
        }
    });
}

// A fixed value below the first handle AddWindowRecord hands out, so FindWindowRecord does not
// find it.
MFPAPI HWND GetDesktopWindow(void)
{
    return mfpcommon::CallAtBoundary<HWND>(
        nullptr, [&]() -> HWND { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10000)); });
}

// Walks a snapshot of the children, skipping any destroyed meanwhile. A FALSE from the callback
// stops the whole walk, nested levels included, and returns FALSE.
MFPAPI BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<Window> record = Lookup(parent);
        if (!record || callback == nullptr) return FALSE;
        std::vector<HWND> children;
        {
            std::lock_guard lock(WindowTableMutex());
            children = record->children;
        }
        // Children of children are enumerated too, each right after its parent.
        for (HWND child : children) {
            if (!IsWindow(child)) continue;
            if (!callback(child, param)) return FALSE;
            std::shared_ptr<Window> childRecord = FindWindowRecord(child);
            bool hasChildren;
            {
                std::lock_guard lock(WindowTableMutex());
                hasChildren = childRecord && !childRecord->children.empty();
            }
            if (hasChildren && !EnumChildWindows(child, callback, param)) return FALSE;
        }
        return TRUE;
    });
}

// Climbs only through WS_CHILD links. A pop-up is therefore never a "child" of its owner.
MFPAPI BOOL IsChild(HWND parent, HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        for (;;) {
            std::shared_ptr<Window> record = FindWindowRecord(window);
            if (!record) return FALSE;
            std::lock_guard lock(WindowTableMutex());
            if (!(record->style & WS_CHILD) || record->parent == nullptr) return FALSE;
            if (record->parent == parent) return TRUE;
            window = record->parent;
        }
    });
}

MFPAPI BOOL UpdateWindow(HWND window)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsWindow(window)) return FALSE;
        CurrentFrontEnd().ShowNow(window);
        return TRUE;
    });
}

// The rectangle and erase flag are ignored. A null window returns TRUE without notifying anyone.
MFPAPI BOOL InvalidateRect(HWND window, LPCRECT, BOOL)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (window != nullptr && !IsWindow(window)) return FALSE;
        if (window != nullptr) CurrentFrontEnd().WindowChanged(window);
        return TRUE;
    });
}

// Makes no sound and always reports success.
MFPAPI BOOL MessageBeep(UINT)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return TRUE; });
}
