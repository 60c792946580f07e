// The automation interface: a handler drives modal windows through the same messages a user's
// keyboard and mouse produce.
#include "mfpwin/automation.h"

#include <algorithm>

#include <cstring>
#include <mutex>
#include <string>

#include "user/automation_hook.h"
#include "user/controls/user_actions.h"
#include "user/dialog.h"
#include "user/window_table.h"
#include "common/c_boundary.h"
#include "common/ascii_case.h"
#include "common/bounded_copy.h"

using namespace mfpwin::user;

namespace {

// Guards installedHandler and installedContext as one pair: both are written together in
// MfpSetAutomationHandler and read together in RunAutomationHandler, so a handler is never run
// with another handler's context.
std::mutex handlerMutex;
MFPAUTOMATIONHANDLER installedHandler = nullptr;
void *installedContext = nullptr;

// Compares the window's class name case-insensitively as ASCII; the name is read into 32 bytes,
// and a zero result from GetClassNameA counts as no match.
bool IsClass(HWND window, const char *className)
{
    char actual[32];
    return GetClassNameA(window, actual, sizeof actual) > 0 && mfpcommon::EqualsAsciiNoCase(actual, className);
}

// A user can only act on what is shown and enabled, inside an enabled window.
bool CanAct(HWND control)
{
    if (!IsWindowVisible(control)) return false;
    // Walks from the control up through its parents, and every window on the way must be enabled.
    for (HWND window = control; window != nullptr; window = GetParent(window)) {
        if (!IsWindowEnabled(window)) return false;
        // The first window without WS_CHILD is the top of the chain: a dialog there that has
        // already ended refuses the action, while any other top-level window allows it.
        if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
            return !(StateOf<DialogState>(window) && DialogHasEnded(window));
    }
    // Reached only when every window up the chain had WS_CHILD and the parent chain ran out.
    return true;
}

// Zero-based position in the sibling order that starts at GW_CHILD. With three children, index 2
// gives the third one, while index 3 runs off the end and gives nullptr; a negative index also
// gives nullptr.
HWND NthChild(HWND parent, int index)
{
    HWND child = GetWindow(parent, GW_CHILD);
    for (int i = 0; child != nullptr && i < index; ++i) child = GetWindow(child, GW_HWNDNEXT);
    return index >= 0 ? child : nullptr;
}

// Counts direct children only, in the same order NthChild walks, so indices 0 to count-1 are the
// ones MfpGetControlInfo accepts.
int ChildCount(HWND parent)
{
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

BOOL PressKeyInDialog(HWND modalWindow, UINT key)
{
    // A window that is gone or a dialog that has ended takes no keys, and FALSE is returned
    // without building a message.
    if (!IsWindow(modalWindow) || DialogHasEnded(modalWindow)) return FALSE;
    HWND focus = GetFocus();
    // The key-down goes to the focused control when it lies inside this modal window, and
    // otherwise to the modal window itself; lParam 1 is a repeat count of one.
    MSG message{focus != nullptr && IsChild(modalWindow, focus) ? focus : modalWindow, WM_KEYDOWN, key, 1, 0, {0, 0}};
    return IsDialogMessageA(modalWindow, &message);
}

bool IsEdit(HWND control) { return IsClass(control, WC_EDITA); }

}  // namespace

namespace mfpwin::user {

// Copies the handler and context under the lock and calls the handler after releasing it, so the
// handler can call MfpSetAutomationHandler without locking the non-recursive mutex twice; false
// means no handler is installed.
bool RunAutomationHandler(HWND modalWindow)
{
    MFPAUTOMATIONHANDLER handler;
    void *context;
    {
        std::lock_guard lock(handlerMutex);
        handler = installedHandler;
        context = installedContext;
    }
    if (handler == nullptr) return false;
    handler(modalWindow, context);
    return true;
}

}  // namespace mfpwin::user

MFPAPI MFPAUTOMATIONHANDLER MfpSetAutomationHandler(MFPAUTOMATIONHANDLER handler, void *context)
{
    return mfpcommon::CallAtBoundary<MFPAUTOMATIONHANDLER>(nullptr, [&]() -> MFPAUTOMATIONHANDLER {
        std::lock_guard lock(handlerMutex);
        // Only the previous handler is handed back, not its context; installing nullptr removes
        // the handler.
        MFPAUTOMATIONHANDLER previous = installedHandler;
        installedHandler = handler;
        installedContext = context;
        return previous;
    });
}

MFPAPI BOOL MfpGetModalInfo(HWND modalWindow, MFP_MODAL_INFO *info)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        DialogState *state = StateOf<DialogState>(modalWindow);
        // Only windows that carry DialogState count as modal; all of info is zeroed first, so
        // fields not set below stay zero.
        if (state == nullptr || info == nullptr) return FALSE;
        *info = MFP_MODAL_INFO{};
        info->kind = state->messageBox ? MFP_MODAL_MESSAGEBOX : MFP_MODAL_DIALOG;
        GetWindowTextA(modalWindow, info->caption, sizeof info->caption);
        mfpcommon::CopyTextBounded(info->text, sizeof info->text, state->messageBoxText);
        info->messageBoxType = state->messageBoxType;
        const std::vector<HWND> &stack = ModalStack();
        auto position = std::find(stack.begin(), stack.end(), modalWindow);
        // Depth is the one-based position on the modal stack, counted from the bottom. With stack
        // [A, B], B gives 2; a window not on the stack gives 0.
        info->depth = position == stack.end() ? 0 : static_cast<int>(position - stack.begin()) + 1;
        info->controlCount = ChildCount(modalWindow);
        info->ended = DialogHasEnded(modalWindow);
        return TRUE;
    });
}

MFPAPI BOOL MfpGetControlInfo(HWND modalWindow, int index, MFP_CONTROL_INFO *info)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // index follows NthChild, so it matches the controlCount from MfpGetModalInfo.
        HWND control = NthChild(modalWindow, index);
        if (control == nullptr || info == nullptr) return FALSE;
        *info = MFP_CONTROL_INFO{};
        info->hwnd = control;
        info->id = GetDlgCtrlID(control);
        GetClassNameA(control, info->className, sizeof info->className);
        info->style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        info->enabled = IsWindowEnabled(control);
        info->visible = IsWindowVisible(control);
        GetWindowTextA(control, info->text, sizeof info->text);
        // Stays -1 for classes other than combo box, list view and scroll bar; for a scroll bar
        // this field carries the thumb position instead.
        info->selectedIndex = -1;
        if (IsClass(control, WC_BUTTONA)) {
            info->checked = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
        } else if (IsClass(control, WC_COMBOBOXA)) {
            info->selectedIndex = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
            info->itemCount = static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
        } else if (IsClass(control, WC_LISTVIEWA)) {
            info->selectedIndex =
                static_cast<int>(SendMessageA(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
            info->itemCount = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
        } else if (IsClass(control, WC_SCROLLBARA)) {
            info->selectedIndex = static_cast<int>(SendMessageA(control, SBM_GETPOS, 0, 0));
        }
        return TRUE;
    });
}

MFPAPI int MfpGetItemText(HWND control, int index, LPSTR text, int size)
{
    // Returns the full item length without a terminator, or -1 for an unsupported class or a bad
    // index. A null text or a size of 0 only measures; for example, item "Apple" with size 3 gets
    // a bounded copy and still returns 5.
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::string item;
        if (IsClass(control, WC_COMBOBOXA)) {
            LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, index, 0);
            // The combo box answers CB_ERR, which is negative, for an index outside its items.
            if (length < 0) return -1;
            // One extra byte for the terminator that CB_GETLBTEXT writes after the text; the
            // second resize drops it again.
            item.resize(static_cast<size_t>(length) + 1);
            SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
            item.resize(static_cast<size_t>(length));
        } else if (IsClass(control, WC_LISTVIEWA)) {
            if (index < 0 || index >= SendMessageA(control, LVM_GETITEMCOUNT, 0, 0)) return -1;
            // List-view item text is read through a 1024-byte buffer, so the length is taken from
            // what the message returns.
            char buffer[1024];
            LVITEMA lvItem{};
            lvItem.pszText = buffer;
            lvItem.cchTextMax = sizeof buffer;
            LRESULT length = SendMessageA(control, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&lvItem));
            item.assign(buffer, static_cast<size_t>(length));
        } else {
            return -1;
        }
        if (text != nullptr && size > 0) {
            mfpcommon::CopyTextBounded(text, static_cast<size_t>(size), item);
        }
        return static_cast<int>(item.size());
    });
}

MFPAPI HWND MfpGetTopModalWindow(void)
{
    return mfpcommon::CallAtBoundary<HWND>(
        nullptr, [&]() -> HWND { return ModalStack().empty() ? nullptr : ModalStack().back(); });
}

MFPAPI BOOL MfpAutomationType(HWND control, LPCSTR text)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Each byte goes through the edit's own WM_CHAR handling, so read-only, digits-only, case
        // and length rules reject or change characters one at a time. TRUE only means the
        // characters were sent.
        if (!IsEdit(control) || !CanAct(control) || text == nullptr) return FALSE;
        SetFocus(control);
        // The cast to unsigned char stops bytes of 0x80 and above from turning into negative
        // values.
        for (const char *c = text; *c != '\0'; ++c) SendMessageA(control, WM_CHAR, static_cast<unsigned char>(*c), 1);
        return TRUE;
    });
}

MFPAPI BOOL MfpAutomationReplaceText(HWND control, LPCSTR text)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsEdit(control) || !CanAct(control) || text == nullptr) return FALSE;
        SetFocus(control);
        // A start of 0 and an end of -1 select everything, because the edit clamps a negative end
        // to the text length.
        SendMessageA(control, EM_SETSEL, 0, -1);
        // With an empty replacement, the Delete key removes the selection; otherwise the first
        // typed character replaces it.
        if (*text == '\0') return MfpAutomationKey(control, VK_DELETE);
        return MfpAutomationType(control, text);
    });
}

MFPAPI BOOL MfpAutomationPaste(HWND control, LPCSTR text)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsEdit(control) || !CanAct(control) || text == nullptr) return FALSE;
        SetFocus(control);
        // EM_REPLACESEL with wParam TRUE is undoable. It replaces only the current selection, and
        // the edit applies its length limit but not the digits-only filter.
        SendMessageA(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        return TRUE;
    });
}

MFPAPI BOOL MfpAutomationKey(HWND control, UINT virtualKey)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!CanAct(control)) return FALSE;
        SetFocus(control);
        // A backspace is sent as a character because the edit handles it in WM_CHAR; every other
        // key is sent as a key-down, to a control of any class.
        if (virtualKey == VK_BACK)
            SendMessageA(control, WM_CHAR, '\b', 1);
        else
            SendMessageA(control, WM_KEYDOWN, virtualKey, 1);
        return TRUE;
    });
}

MFPAPI BOOL MfpAutomationPressEnter(HWND modalWindow)
{
    // FALSE when the window is gone or the dialog has ended; otherwise IsDialogMessageA's result.
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return PressKeyInDialog(modalWindow, VK_RETURN); });
}

MFPAPI BOOL MfpAutomationPressEscape(HWND modalWindow)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return PressKeyInDialog(modalWindow, VK_ESCAPE); });
}

MFPAPI BOOL MfpAutomationClick(HWND button)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsClass(button, WC_BUTTONA) || !CanAct(button)) return FALSE;
        // BM_CLICK runs the button's own click: a disabled button ignores it, the automatic styles
        // change their check, and the parent gets BN_CLICKED.
        SendMessageA(button, BM_CLICK, 0, 0);
        return TRUE;
    });
}

MFPAPI BOOL MfpAutomationClickId(HWND modalWindow, int id)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND button = GetDlgItem(modalWindow, id);
        // The control with this id must also be a button that the user could act on.
        return button != nullptr && MfpAutomationClick(button);
    });
}

MFPAPI BOOL MfpAutomationSetCheck(HWND button, BOOL checked)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsClass(button, WC_BUTTONA) || !CanAct(button)) return FALSE;
        // An indeterminate box reads as not checked, so asking for unchecked while indeterminate
        // returns TRUE without a click.
        bool isChecked = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (isChecked == (checked != FALSE)) return TRUE;
        SendMessageA(button, BM_CLICK, 0, 0);
        // A single click may not reach the wanted state. An automatic three-state box at
        // indeterminate goes to unchecked (2+1)%3 = 0, so asking for checked returns FALSE; a
        // non-automatic box stays as it was unless the parent changes it.
        return (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) == (checked != FALSE);
    });
}

MFPAPI BOOL MfpAutomationSelect(HWND control, int index)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!CanAct(control)) return FALSE;
        // These user selections check the index and notify the parent, unlike the plain
        // set-selection messages.
        if (IsClass(control, WC_COMBOBOXA)) return ComboBoxUserSelect(control, index);
        if (IsClass(control, WC_LISTVIEWA)) return ListViewUserSelect(control, index);
        return FALSE;
    });
}

MFPAPI BOOL MfpAutomationScroll(HWND scrollBar, int code, int thumbPos)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsClass(scrollBar, WC_SCROLLBARA) || !CanAct(scrollBar)) return FALSE;
        return ScrollBarUserScroll(scrollBar, code, thumbPos);
    });
}

MFPAPI BOOL MfpAutomationPickDate(HWND picker, const SYSTEMTIME *value)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsClass(picker, DATETIMEPICK_CLASSA) || !CanAct(picker) || value == nullptr) return FALSE;
        // A time picker takes only the hour, minute and second from value, and a date picker only
        // the year, month and day.
        return DateTimePickerUserPick(picker, *value);
    });
}

MFPAPI BOOL MfpAutomationFocus(HWND control)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!CanAct(control)) return FALSE;
        // SetFocus returns nullptr when nothing had focus before, so success also counts when the
        // control now holds the focus.
        return SetFocus(control) != nullptr || GetFocus() == control;
    });
}
