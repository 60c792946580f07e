/*
 * Builds dialog windows and their controls from a parsed template, and runs the message loop of a
 * modal dialog. CreateDialogFromTemplate turns template dialog units into pixels with the font's
 * base units, creates the window and attaches a DialogState, creates each item, then sends
 * WM_INITDIALOG. Picture statics get their bitmap or icon loaded from the module once the control
 * exists. RunModalLoop disables the owner and pushes the window onto the thread's modal stack. It
 * then lets an automation handler or the front end act, and pumps messages until EndDialog marks
 * the shared outcome as ended.
 */
#include "user/dialog.h"

#include <cmath>

#include "mfpwin/controls.h"
#include "mfpwin/kernel.h"
#include "user/automation_hook.h"
#include "user/controls/control_procedures.h"
#include "user/gdi_objects.h"
#include "user/message_queue.h"
#include "user/window_class.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

// Per-thread stack of running modal windows, innermost at the back. RunModalLoop pushes on entry
// and pops on exit, so nested dialogs unwind in order.
thread_local std::vector<HWND> modalStack;

constexpr int kDefaultPointSize = 8;

HWND FirstTabStop(HWND dialog)
{
    // The first child in sibling order that is a visible, enabled tab stop, or nullptr when there
    // is none.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return child;
    }
    return nullptr;
}

LPCSTR ClassNameOf(const NameOrOrdinal &windowClass)
{
    // An absent class gives nullptr, so the caller can choose its own default. Ordinals map to
    // predefined class names.
    if (!windowClass.present) return nullptr;
    return windowClass.isOrdinal ? PredefinedClassName(windowClass.ordinal) : windowClass.name.c_str();
}

LPCSTR ResourceNameOf(const NameOrOrdinal &title)
{
    // The returned pointer borrows title.name, so it is valid only while the template lives.
    return title.isOrdinal ? MAKEINTRESOURCEA(title.ordinal) : title.name.c_str();
}

// A static control showing a picture. The picture styles share their values with other classes'
// styles (a check box's BS_AUTOCHECKBOX is SS_ICON), so the class decides first.
bool IsStaticPicture(const DialogItemTemplate &item)
{
    LPCSTR className = ClassNameOf(item.windowClass);
    // The registered classes are compared rather than the name strings, so any name that resolves
    // to the static class counts.
    if (className == nullptr || FindWindowClass(className) != FindWindowClass(WC_STATICA)) return false;
    DWORD type = item.style & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP;
}

// Statics showing a picture name it in their title; the picture comes from the dialog's module.
void LoadStaticPicture(HWND control, const DialogItemTemplate &item, HINSTANCE instance)
{
    if (!item.title.present || !IsStaticPicture(item)) return;
    DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_ICON) {
        // A picture that fails to load is skipped, and the control is left without an image.
        if (HICON icon = LoadIconA(instance, ResourceNameOf(item.title)))
            SetStaticTemplatePicture(control, IMAGE_ICON, icon);
    } else if (HBITMAP bitmap = LoadBitmapA(instance, ResourceNameOf(item.title))) {
        SetStaticTemplatePicture(control, IMAGE_BITMAP, bitmap);
    }
}

HWND CreateItem(HWND dialog, const DialogItemTemplate &item, const DialogState &state, HINSTANCE instance)
{
    LPCSTR className = ClassNameOf(item.windowClass);
    bool picture = IsStaticPicture(item);
    // Picture statics and ordinal titles get an empty caption, since their title names a resource
    // rather than text.
    LPCSTR title = item.title.present && !item.title.isOrdinal && !picture ? item.title.name.c_str() : "";
    // With base units 6 x 13, an item at (10, 20) lands at x = 10*6/4 = 15 and y = 20*13/8 = 32,
    // after integer division.
    int x = DialogUnitsToPixelsX(item.x, state.baseUnitX), y = DialogUnitsToPixelsY(item.y, state.baseUnitY);
    int width = DialogUnitsToPixelsX(item.cx, state.baseUnitX);
    int height = DialogUnitsToPixelsY(item.cy, state.baseUnitY);
    const void *creationData = item.creationData.empty() ? nullptr : item.creationData.data();
    // WS_CHILD is always added. The item id travels in the menu slot and becomes the child's
    // control id.
    HWND control = CreateWindowExA(item.exStyle, className, title, item.style | WS_CHILD, x, y, width, height, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance,
                                   const_cast<void *>(creationData));
    // The picture is loaded only after creation succeeds, because SetStaticTemplatePicture sends
    // messages to the control.
    if (control != nullptr) LoadStaticPicture(control, item, instance);
    return control;
}

bool IsDefaultPushButton(const DialogItemTemplate &item)
{
    LPCSTR className = ClassNameOf(item.windowClass);
    return className != nullptr && FindWindowClass(className) == FindWindowClass(WC_BUTTONA) &&
           (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

}  // namespace

void DialogFontBaseUnits(int pointSize, int &baseUnitX, int &baseUnitY)
{
    // A zero or negative point size falls back to the 8-point default.
    if (pointSize <= 0) pointSize = kDefaultPointSize;
    // At 96 pixels per inch a font's character cell is about 1.22 times its em height and the
    // average character is 6/13 of the cell wide (the 8-point dialog font gives 6 x 13).
    double emPixels = pointSize * 96.0 / 72.0;
    // For 8 points: em = 8*96/72 ≈ 10.67, height = lround(13.01) = 13, and width = lround(13*6/13)
    // = 6.
    baseUnitY = static_cast<int>(std::lround(emPixels * 1.22));
    baseUnitX = static_cast<int>(std::lround(baseUnitY * 6.0 / 13.0));
}

// A horizontal unit is a quarter of the base width and a vertical unit an eighth of the base
// height. Division truncates toward zero.
int DialogUnitsToPixelsX(int units, int baseUnitX) { return units * baseUnitX / 4; }
int DialogUnitsToPixelsY(int units, int baseUnitY) { return units * baseUnitY / 8; }

const std::vector<HWND> &ModalStack() { return modalStack; }

HWND CreateDialogFromTemplate(const DialogTemplate &dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC procedure,
                              LPARAM initParam, bool modal)
{
    auto state = std::make_unique<DialogState>();
    state->procedure = procedure;
    state->modal = modal;
    DialogFontBaseUnits(dialogTemplate.hasFont ? dialogTemplate.pointSize : kDefaultPointSize, state->baseUnitX,
                        state->baseUnitY);
    state->font = dialogTemplate.hasFont ? DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize)
                                         : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // The first BS_DEFPUSHBUTTON item becomes the default id. With none, DialogState keeps IDOK.
    for (const DialogItemTemplate &item : dialogTemplate.items)
        if (IsDefaultPushButton(item)) {
            state->defaultId = item.id;
            break;
        }

    int width = DialogUnitsToPixelsX(dialogTemplate.cx, state->baseUnitX);
    int height = DialogUnitsToPixelsY(dialogTemplate.cy, state->baseUnitY);
    int x = DialogUnitsToPixelsX(dialogTemplate.x, state->baseUnitX);
    int y = DialogUnitsToPixelsY(dialogTemplate.y, state->baseUnitY);
    // DS_CENTER replaces the template position with one centred on the desktop window's rectangle.
    if (dialogTemplate.style & DS_CENTER) {
        RECT screen;
        GetWindowRect(GetDesktopWindow(), &screen);
        x = screen.left + (screen.right - screen.left - width) / 2;
        y = screen.top + (screen.bottom - screen.top - height) / 2;
    }
    LPCSTR className = ClassNameOf(dialogTemplate.windowClass);
    // A modal dialog is created hidden, and RunModalLoop shows it later. A modeless one keeps
    // WS_VISIBLE off until after WM_INITDIALOG only if the template omits it.
    DWORD style = dialogTemplate.style & ~(modal ? WS_VISIBLE : 0);
    HWND dialog =
        CreateWindowExA(dialogTemplate.exStyle, className ? className : kDialogClassName, dialogTemplate.title.c_str(),
                        style, x, y, width, height, owner, nullptr, instance, nullptr);
    if (dialog == nullptr) return nullptr;
    HFONT font = state->font;
    // The reference is taken before ownership moves to the window. It stays usable while the
    // window keeps that state.
    const DialogState &stateRef = *state;
    SetWindowState(dialog, std::move(state));
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    {
        std::shared_ptr<Window> record = FindWindowRecord(dialog);
        std::lock_guard lock(WindowTableMutex());
        record->font = font;
    }

    for (const DialogItemTemplate &item : dialogTemplate.items) {
        HWND control = CreateItem(dialog, item, stateRef, instance);
        // Creation is all or nothing: a failed control destroys the dialog. The control's error
        // code is saved and restored around DestroyWindow.
        if (control == nullptr) {
            DWORD error = GetLastError();
            DestroyWindow(dialog);
            SetLastError(error);
            return nullptr;
        }
        // WM_SETFONT is sent only when the template names a font. Otherwise controls are left as
        // created.
        if (dialogTemplate.hasFont) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    }

    HWND focus = FirstTabStop(dialog);
    // The procedure receives the candidate focus. A nonzero return asks for it to be focused, but
    // only if that control still exists after initialisation.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam) && focus != nullptr &&
        IsWindow(focus))
        SetFocus(focus);
    if (!modal && IsWindow(dialog) && (dialogTemplate.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    // A dialog destroyed during WM_INITDIALOG yields nullptr rather than a dead handle.
    return IsWindow(dialog) ? dialog : nullptr;
}

INT_PTR RunModalLoop(HWND window, ModalKind kind)
{
    DialogState *state = StateOf<DialogState>(window);
    // -1 for a window that carries no dialog state.
    if (state == nullptr) return -1;
    // A shared copy of the outcome, so the result can still be read after DestroyWindow releases
    // the state.
    std::shared_ptr<DialogOutcome> outcome = state->outcome;
    HWND owner = GetWindow(window, GW_OWNER);
    // The owner is re-enabled at the end only if this loop disabled it. An owner that was already
    // disabled stays disabled.
    bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    modalStack.push_back(window);

    // If EndDialog was called during WM_INITDIALOG, the dialog is never shown and the front end is
    // not asked.
    if (!outcome->ended) {
        ShowWindow(window, SW_SHOW);
        SetActiveWindow(window);
        // The automation handler goes first. The front end's RunModal runs only when the handler
        // returns false.
        if (!RunAutomationHandler(window)) CurrentFrontEnd().RunModal(window, kind);
    }
    while (!outcome->ended && IsWindow(window)) {
        // Sent messages are handled ahead of any posted one.
        if (HandleSentMessages()) continue;
        MSG message;
        if (TakePostedMessage(&message, nullptr, 0, 0, true)) {
            if (message.message == WM_QUIT) {
                // The quit belongs to the thread's main loop: pass it on and leave the dialog.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (!IsDialogMessageA(window, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            continue;
        }
        // Sleeps until new messages arrive or the predicate sees the outcome ended. EndDialog
        // wakes the thread for the second case.
        WaitForMessages([&] { return outcome->ended.load(); });
    }

    modalStack.pop_back();
    if (disabledOwner) EnableWindow(owner, TRUE);
    if (IsWindow(window)) DestroyWindow(window);
    if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
    // -1 when the loop left without EndDialog, as after WM_QUIT or when the window was destroyed
    // elsewhere.
    return outcome->ended ? outcome->result : -1;
}

}  // namespace mfpwin::user

namespace mfpwin::user {

bool DialogHasEnded(HWND dialog)
{
    DialogState *state = StateOf<DialogState>(dialog);
    // A window without dialog state counts as ended.
    return state == nullptr || state->outcome->ended;
}

}  // namespace mfpwin::user
