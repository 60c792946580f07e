/*
 * Records each modal window the platform reports for a retrieval and answers it as a user would.
 * The handler takes the Driver's lock, adds the window's description to the list, and answers a
 * message box with Yes or No. For the progress dialog it also captures the progress and Cancel
 * texts, the controls' fonts and icon, and whether the window is centred, then may open the named
 * event and press Cancel.
 */
#include "dialog_driver.h"

namespace devcfgtest {

namespace {

constexpr int kProgressText = 8003;

std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace

void CALLBACK DriveModalWindow(HWND window, void *parameter)
{
    Driver &driver = *static_cast<Driver *>(parameter);
    MFP_MODAL_INFO info{};
    MfpGetModalInfo(window, &info);
    std::lock_guard lock(driver.mutex);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        driver.windows.push_back(std::string("box ") + info.caption + ": " + info.text);
        driver.boxType = info.messageBoxType;
        MfpAutomationClickId(window, driver.answerYes ? IDYES : IDNO);
        return;
    }
    driver.windows.push_back(std::string("dialog ") + info.caption);
    driver.progressText = WindowText(GetDlgItem(window, kProgressText));
    driver.cancelText = WindowText(GetDlgItem(window, IDCANCEL));
    const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    MFP_CONTROL_INFO control{};
    for (int i = 0; MfpGetControlInfo(window, i, &control); ++i) {
        // These flags build up across every control: one control without the default GUI font
        // clears defaultFonts, and any Static control with the icon style sets hasIcon.
        driver.defaultFonts = driver.defaultFonts && SendMessageA(control.hwnd, WM_GETFONT, 0, 0) == (LRESULT)font;
        driver.hasIcon = driver.hasIcon || (std::string(control.className) == "Static" && (control.style & SS_ICON));
    }
    RECT own{}, desktop{};
    GetWindowRect(window, &own);
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Centred means exactly at the desktop's integer midpoint: on a 1024-pixel-wide desktop a
    // 300-pixel window must have its left edge at 362.
    driver.centred = own.left == desktop.left + ((desktop.right - desktop.left) - (own.right - own.left)) / 2 &&
                     own.top == desktop.top + ((desktop.bottom - desktop.top) - (own.bottom - own.top)) / 2;
    if (!driver.eventToOpen.empty())
        driver.openedEvent = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, driver.eventToOpen.c_str());
    if (driver.pressCancel) MfpAutomationClickId(window, IDCANCEL);
}

}  // namespace devcfgtest
