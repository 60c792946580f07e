// Dialog boxes: creation from templates, the dialog manager's default handling, and the
// dialog item helpers.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "mfpwin/controls.h"
#include "mfpwin/kernel.h"
#include "user/dialog.h"
#include "user/message_queue.h"
#include "user/window_table.h"
#include "common/c_boundary.h"

using namespace mfpwin::user;

namespace {

std::optional<DialogTemplate> TemplateFromResource(HINSTANCE instance, LPCSTR templateName)
{
    // nullopt when the RT_DIALOG resource is missing or ParseDialogTemplate rejects its bytes.
    HRSRC resource = FindResourceA(instance, templateName, RT_DIALOG);
    if (resource == nullptr) return std::nullopt;
    const void *bytes = LockResource(LoadResource(instance, resource));
    return ParseDialogTemplate(bytes, SizeofResource(instance, resource));
}

// A template given only by its address carries no size; it is read as far as it says it goes.
std::optional<DialogTemplate> TemplateFromMemory(LPCVOID dialogTemplate)
{
    return ParseDialogTemplate(dialogTemplate, SIZE_MAX / 2);
}

INT_PTR RunTemplateModal(const std::optional<DialogTemplate> &parsed, HINSTANCE instance, HWND owner, DLGPROC procedure,
                         LPARAM initParam)
{
    // Callers reset the last error beforehand. An error that the lookup or parser recorded is
    // therefore kept, and only an unexplained failure becomes ERROR_RESOURCE_NAME_NOT_FOUND.
    if (!parsed) {
        if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    HWND dialog = CreateDialogFromTemplate(*parsed, instance, owner, procedure, initParam, true);
    if (dialog == nullptr) return -1;
    // The dialog is created with modal = true, so it is still hidden here. -1 means creation
    // failed, with the last error set.
    return RunModalLoop(dialog, ModalKind::Dialog);
}

// For most messages a dialog procedure's return only says whether it handled the message, and the
// real answer sits in DWLP_MSGRESULT. These three messages return their answer directly.
LRESULT ReturnedValue(HWND dialog, UINT message, INT_PTR handled)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORSTATIC:
    case WM_GETDLGCODE: return handled;
    default: return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    }
}

// The dialog ends Escape and WM_CLOSE as Cancel unless its Cancel button is disabled.
void SendCancel(HWND dialog)
{
    // With no Cancel control at all, WM_COMMAND is still sent, carrying a null control handle.
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel == nullptr || IsWindowEnabled(cancel))
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

void PressDefaultButton(HWND dialog)
{
    // DM_GETDEFID goes through the dialog's own procedure, which may answer differently. A reply
    // without DC_HASDEFID in the high word falls back to pressing IDOK.
    LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) != DC_HASDEFID) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return;
    }
    HWND button = GetDlgItem(dialog, LOWORD(defaultId));
    // A disabled default button cannot be pressed; a hidden one still takes Enter.
    if (button != nullptr && !IsWindowEnabled(button)) return;
    // The press arrives as the BN_CLICKED notification a click would send, with the default id in
    // the low word.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(defaultId), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Matches the dialog itself or any window that IsChild places under it.
bool BelongsTo(HWND dialog, HWND window) { return window == dialog || IsChild(dialog, window); }

}  // namespace

MFPAPI INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam)
{
    return mfpcommon::CallAtBoundary<INT_PTR>(-1, [&]() -> INT_PTR {
        // Cleared so RunTemplateModal can tell whether the lookup or parse recorded its own error
        // code.
        SetLastError(ERROR_SUCCESS);
        return RunTemplateModal(TemplateFromResource(instance, templateName), instance, owner, dialogProc, initParam);
    });
}

MFPAPI INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate, HWND owner, DLGPROC dialogProc,
                                       LPARAM initParam)
{
    return mfpcommon::CallAtBoundary<INT_PTR>(-1, [&]() -> INT_PTR {
        SetLastError(ERROR_SUCCESS);
        if (dialogTemplate == nullptr) {
            // A null template fails before anything is parsed or created.
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        return RunTemplateModal(TemplateFromMemory(dialogTemplate), instance, owner, dialogProc, initParam);
    });
}

MFPAPI HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::optional<DialogTemplate> parsed = TemplateFromResource(instance, templateName);
        if (!parsed) {
            // Unlike the modal path, every lookup or parse failure here reports
            // ERROR_RESOURCE_NAME_NOT_FOUND.
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return CreateDialogFromTemplate(*parsed, instance, owner, dialogProc, initParam, false);
    });
}

MFPAPI HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate, HWND owner, DLGPROC dialogProc,
                                       LPARAM initParam)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        // A null template and an unparsable one both report ERROR_INVALID_PARAMETER.
        std::optional<DialogTemplate> parsed = dialogTemplate ? TemplateFromMemory(dialogTemplate) : std::nullopt;
        if (!parsed) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return CreateDialogFromTemplate(*parsed, instance, owner, dialogProc, initParam, false);
    });
}

MFPAPI BOOL EndDialog(HWND dialog, INT_PTR result)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        DialogState *state = StateOf<DialogState>(dialog);
        if (state == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // The thread that owns the window is noted so it can be woken from WaitForMessages to
        // recheck the outcome.
        DWORD owner = GetWindowThreadProcessId(dialog, nullptr);
        // The result is stored before ended is set, so a loop that sees ended reads the final
        // result.
        state->outcome->result = result;
        state->outcome->ended = true;
        // A modeless dialog is only hidden and stays alive until DestroyWindow. A modal one is
        // destroyed by its loop.
        if (!state->modal) ShowWindow(dialog, SW_HIDE);
        WakeThread(owner);
        return TRUE;
    });
}

MFPAPI LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return mfpcommon::CallAtBoundary<LRESULT>(0, [&]() -> LRESULT {
        auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
        if (procedure != nullptr) {
            // Cleared before each call so a value left from an earlier message is not returned.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
            // A zero return means the procedure left the message to the default handling below.
            if (INT_PTR handled = procedure(dialog, message, wParam, lParam))
                return ReturnedValue(dialog, message, handled);
        }
        DialogState *state = StateOf<DialogState>(dialog);
        switch (message) {
        case DM_GETDEFID:
            // The id goes in the low word and DC_HASDEFID in the high word. Missing state or id 0
            // answers 0, which PressDefaultButton treats as "use IDOK".
            return state != nullptr && state->defaultId != 0 ? MAKELRESULT(state->defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID: {
            if (state == nullptr) return FALSE;
            // The old default is restyled as a plain push button before the new one becomes
            // BS_DEFPUSHBUTTON. The TRUE lParam on each BM_SETSTYLE asks for a redraw.
            HWND previous = GetDlgItem(dialog, state->defaultId);
            state->defaultId = static_cast<int>(wParam);
            if (previous != nullptr) SendMessageA(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            if (HWND next = GetDlgItem(dialog, static_cast<int>(wParam)))
                SendMessageA(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        }
        // Closing a dialog does not destroy it here. It becomes a Cancel press, which SendCancel
        // skips when Cancel is disabled.
        case WM_CLOSE: SendCancel(dialog); return 0;
        default: return DefWindowProcA(dialog, message, wParam, lParam);
        }
    });
}

MFPAPI BOOL IsDialogMessageA(HWND dialog, LPMSG message)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Messages for windows outside the dialog are left to the caller's own loop to dispatch.
        if (message == nullptr || !IsWindow(dialog) || !BelongsTo(dialog, message->hwnd)) return FALSE;
        if (message->message == WM_KEYDOWN) {
            // The target control says through WM_GETDLGCODE whether it wants the key. Keys aimed
            // at the dialog itself get 0, so Enter, Escape and Tab always act there.
            LRESULT wants = message->hwnd != dialog ? SendMessageA(message->hwnd, WM_GETDLGCODE, message->wParam,
                                                                   reinterpret_cast<LPARAM>(message))
                                                    : 0;
            if (!(wants & DLGC_WANTALLKEYS)) {
                switch (message->wParam) {
                case VK_RETURN: PressDefaultButton(dialog); return TRUE;
                case VK_ESCAPE: SendCancel(dialog); return TRUE;
                case VK_TAB: {
                    // Tab only moves forward here, and GetNextDlgTabItem wraps from the last stop
                    // to the first.
                    HWND next = GetNextDlgTabItem(dialog, GetFocus(), FALSE);
                    if (next != nullptr) SetFocus(next);
                    return TRUE;
                }
                default: break;
                }
            }
        }
        // Swallowed only under the same test as the key-down, so a control that wanted all keys
        // still receives its character.
        if (message->message == WM_CHAR && (message->wParam == '\r' || message->wParam == 0x1B) &&
            message->hwnd != dialog &&
            !(SendMessageA(message->hwnd, WM_GETDLGCODE, message->wParam, 0) & DLGC_WANTALLKEYS))
            return TRUE;  // Enter and Escape already acted on their key press.
        // Every other message of the dialog is translated and dispatched here. After TRUE the
        // caller must not dispatch it again.
        TranslateMessage(message);
        DispatchMessageA(message);
        return TRUE;
    });
}

MFPAPI HWND GetDlgItem(HWND dialog, int id)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        // Only direct children are searched, and the first match in sibling order wins.
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == id) return child;
        // nullptr with ERROR_CONTROL_ID_NOT_FOUND for a live dialog, or
        // ERROR_INVALID_WINDOW_HANDLE when the dialog itself is not a window.
        SetLastError(IsWindow(dialog) ? ERROR_CONTROL_ID_NOT_FOUND : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    });
}

MFPAPI int GetDlgCtrlID(HWND window)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::shared_ptr<Window> record = FindWindowRecord(window);
        if (!record) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        std::lock_guard lock(WindowTableMutex());
        // Only child windows carry a control id, so a top-level window answers 0.
        return (record->style & WS_CHILD) ? record->id : 0;
    });
}

MFPAPI LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return mfpcommon::CallAtBoundary<LRESULT>(0, [&]() -> LRESULT {
        HWND control = GetDlgItem(dialog, id);
        return control ? SendMessageA(control, message, wParam, lParam) : 0;
    });
}

MFPAPI BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND control = GetDlgItem(dialog, id);
        return control ? SetWindowTextA(control, text) : FALSE;
    });
}

MFPAPI UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount)
{
    return mfpcommon::CallAtBoundary<UINT>(0, [&]() -> UINT {
        HWND control = GetDlgItem(dialog, id);
        if (control == nullptr) {
            // The caller's buffer is emptied when the item is missing, provided it has room for
            // one character.
            if (text != nullptr && maxCount > 0) text[0] = '\0';
            return 0;
        }
        return static_cast<UINT>(GetWindowTextA(control, text, maxCount));
    });
}

MFPAPI BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // 16 bytes hold the longest form, "-2147483648", with its terminator.
        char text[16];
        if (isSigned)
            std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        else
            std::snprintf(text, sizeof text, "%u", value);
        return SetDlgItemTextA(dialog, id, text);
    });
}

MFPAPI UINT GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned)
{
    return mfpcommon::CallAtBoundary<UINT>(0, [&]() -> UINT {
        if (translated) *translated = FALSE;
        char text[64];
        // An empty text or a missing item returns 0 with translated left FALSE.
        if (GetDlgItemTextA(dialog, id, text, sizeof text) == 0) return 0;
        // Leading and trailing blanks are allowed; anything else must be the number itself.
        const char *start = text;
        while (*start == ' ') ++start;
        // Unsigned parsing rejects a leading minus instead of wrapping, so "-5" gives 0 with
        // translated FALSE.
        if (!isSigned && *start == '-') return 0;
        char *end = nullptr;
        errno = 0;
        // Parsed as long long so values beyond 32 bits can be caught. "4294967296" fits in long
        // long but fails the UINT32_MAX check below.
        long long value = std::strtoll(start, &end, 10);
        if (end == start) return 0;
        while (*end == ' ') ++end;
        if (*end != '\0' || errno == ERANGE) return 0;
        // A signed -1 passes and comes back as UINT 4294967295, for the caller to cast back to
        // int.
        if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value > UINT32_MAX)) return 0;
        if (translated) *translated = TRUE;
        return static_cast<UINT>(value);
    });
}

MFPAPI BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND button = GetDlgItem(dialog, id);
        if (button == nullptr) return FALSE;
        SendMessageA(button, BM_SETCHECK, check, 0);
        return TRUE;
    });
}

MFPAPI UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return mfpcommon::CallAtBoundary<UINT>(0, [&]() -> UINT {
        HWND button = GetDlgItem(dialog, id);
        return button ? static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)) : 0;
    });
}

MFPAPI BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        for (int id = firstId; id <= lastId; ++id)
            if (HWND button = GetDlgItem(dialog, id)) SendMessageA(button, BM_SETCHECK, id == checkId, 0);
        return TRUE;
    });
}

MFPAPI HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    return mfpcommon::CallAtBoundary<HWND>(nullptr, [&]() -> HWND {
        std::vector<HWND> stops;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            LONG style = GetWindowLongA(child, GWL_STYLE);
            // Same tab-stop test as FirstTabStop: visible, enabled and WS_TABSTOP, in sibling
            // order.
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(child);
        }
        if (stops.empty()) return nullptr;
        auto current = std::find(stops.begin(), stops.end(), control);
        // A control that is not a stop, or null, starts from an end: the last stop when going
        // back, the first when going forward.
        if (current == stops.end()) return previous ? stops.back() : stops.front();
        size_t index = current - stops.begin();
        // Adding size-1 under the modulo steps back with wraparound. With 3 stops, going back from
        // index 0 gives (0+2)%3 = 2.
        return stops[(index + (previous ? stops.size() - 1 : 1)) % stops.size()];
    });
}

MFPAPI BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        DialogState *state = StateOf<DialogState>(dialog);
        if (state == nullptr || rect == nullptr) return FALSE;
        // Each edge is converted on its own with truncation. With base width 6, left 3 and right
        // 10 become 4 and 15.
        rect->left = DialogUnitsToPixelsX(rect->left, state->baseUnitX);
        rect->right = DialogUnitsToPixelsX(rect->right, state->baseUnitX);
        rect->top = DialogUnitsToPixelsY(rect->top, state->baseUnitY);
        rect->bottom = DialogUnitsToPixelsY(rect->bottom, state->baseUnitY);
        return TRUE;
    });
}

MFPAPI LONG GetDialogBaseUnits(void)
{
    return mfpcommon::CallAtBoundary<LONG>(0, [&]() -> LONG {
        int baseUnitX, baseUnitY;
        // Always the base units of the 8-point default, 6 x 13, packed as MAKELONG(6, 13),
        // whatever fonts the dialogs use.
        DialogFontBaseUnits(8, baseUnitX, baseUnitY);
        return MAKELONG(baseUnitX, baseUnitY);
    });
}
