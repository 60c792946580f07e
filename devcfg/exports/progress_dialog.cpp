/*
 * Runs the progress dialog of a retrieval. On WM_INITDIALOG it gives every child the default GUI
 * font, loads the caption, status and Cancel texts from the context's resource module, stores its
 * handle in the shared context, signals the ready event and centres itself. It closes only on a
 * WM_COMMAND whose wParam is 1 or 2, ending with 0 or 1.
 */
#include "devcfg/exports/progress_dialog.h"

#include "resources/tolsen/tolsen_ids.h"

namespace mfpdevcfg {

namespace {

constexpr int kStringSize = 256;
constexpr WPARAM kWorkerSucceeded = 1;
constexpr WPARAM kWorkerFailedOrCancel = 2;

// Returns TRUE so EnumChildWindows goes on to every child; the font handle travels in the LPARAM.
BOOL CALLBACK SetChildFont(HWND child, LPARAM font)
{
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), 0);
    return TRUE;
}

// Centres the dialog over its parent, or over the desktop when it has none.
void Centre(HWND dialog)
{
    HWND reference = GetParent(dialog);
    if (reference == nullptr) reference = GetDesktopWindow();
    RECT outer{}, own{};
    if (!GetWindowRect(reference, &outer) || !GetWindowRect(dialog, &own)) return;
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    // E.g. a 1000-wide reference at left 100 and a 400-wide dialog give x = 100 + (1000 - 400) / 2
    // = 400.
    const LONG x = outer.left + ((outer.right - outer.left) - width) / 2;
    const LONG y = outer.top + ((outer.bottom - outer.top) - height) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void SetText(HWND window, HINSTANCE resources, UINT stringId)
{
    char text[kStringSize] = {};
    LoadStringA(resources, stringId, text, kStringSize);
    SetWindowTextA(window, text);
}

}  // namespace

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *context = reinterpret_cast<RetrievalContext *>(lParam);
        EnumChildWindows(dialog, SetChildFont, reinterpret_cast<LPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
        SetText(dialog, context->resources, IDS_TOLSEN_CAPTION);
        SetText(GetDlgItem(dialog, IDC_TOLSEN_PROGRESS_TEXT), context->resources, IDS_TOLSEN_RETRIEVING);
        SetText(GetDlgItem(dialog, IDCANCEL), context->resources, IDS_TOLSEN_CANCEL);
        // The handle is in the context before the worker is released to report to it.
        context->dialog = dialog;
        SetEvent(context->readyEvent);
        Centre(dialog);
        return 0;
    }
    case WM_COMMAND:
        // Comparing the whole wParam works because a button click carries notification code 0 in
        // the high word, so a Cancel click arrives as 2, just like the worker's failure report.
        if (wParam == kWorkerSucceeded) EndDialog(dialog, 0);
        if (wParam == kWorkerFailedOrCancel) EndDialog(dialog, 1);
        return 0;
    default: return 0;
    }
}

}  // namespace mfpdevcfg
