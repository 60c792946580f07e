// mfpctl ui-demo: each dialog of the libraries with sample data, for a look at how the front end
// shows it; with --screenshot DIR each is saved as DIR/<name>.png and closed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "command.h"
#include "driver_library.h"
#include "resources/mirvale/mirvale_ids.h"
#include "resources/tolsen/tolsen_ids.h"

using namespace mfpctl;

namespace {

int RunUiDemo(const Arguments &arguments);

const CommandGroup kUiDemoGroup{
    "ui-demo", "show the libraries' dialogs with sample data",
    "usage: mfpctl ui-demo [DIALOG...] [--screenshot DIR]\n"
    "\n"
    "Shows each dialog (all when none is named) through the front end in use (MFP_UI): schedule,\n"
    "dept-code, din, inserter, login, box-password, tab-print, primary-tab, progress, message.\n"
    "The first four run through their exports with sample values; the others show the dialog of\n"
    "the library's template. Close each dialog to see the next.\n"
    "\n"
    "  --screenshot DIR  save each dialog (and message box it shows) as DIR/<name>.png, then close\n"
    "                    it; needs the GTK front end\n"
    "\n"
    "exit: 0 shown, 1 a library or a screenshot failed, 2 wrong usage.\n",
    RunUiDemo};
MFPCTL_COMMAND_GROUP(kUiDemoGroup);

// One named demo. name is matched against the command-line words, library is loaded before show
// runs, and show gets the loaded library.
struct Demo {
    const char *name;
    const char *library;
    std::function<void(const DriverLibrary &library)> show;
};

// Fills a dialog shown from its template alone with the texts its library's code would give it.
using TemplateInit = void (*)(HWND dialog, HMODULE module);

// The dialog procedure for dialogs built from a template alone. Any other message returns FALSE,
// leaving it to default handling.
INT_PTR CALLBACK TemplateOnly(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // At WM_INITDIALOG, lParam is the context pair FromTemplate passed to DialogBoxParamA.
        // Returning TRUE lets the default focus be set.
        auto *init = reinterpret_cast<std::pair<TemplateInit, HMODULE> *>(lParam);
        if (init->first != nullptr) init->first(dialog, init->second);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // OK and Cancel end the modal loop with their own ID. No other command closes the dialog.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

std::function<void(const DriverLibrary &)> FromTemplate(int templateId, TemplateInit init = nullptr)
{
    // The returned function captures only the template ID and the init function, so each call
    // builds its own context.
    return [templateId, init](const DriverLibrary &library) {
        // The library is loaded again by its path to get a module handle for its resources.
        // FreeLibrary below balances the load.
        HMODULE module = LoadLibraryA(library.Path().c_str());
        // The context sits on this frame for the whole modal DialogBoxParamA call, so the pointer
        // TemplateOnly receives stays valid.
        std::pair<TemplateInit, HMODULE> context{init, module};
        DialogBoxParamA(module, MAKEINTRESOURCEA(templateId), nullptr, TemplateOnly,
                        reinterpret_cast<LPARAM>(&context));
        FreeLibrary(module);
    };
}

void SetResourceText(HWND window, HMODULE module, UINT stringId)
{
    char text[256] = {};
    // If the string is missing, the zeroed buffer leaves the window text empty. Longer strings are
    // cut to 255 characters.
    LoadStringA(module, stringId, text, sizeof text);
    SetWindowTextA(window, text);
}

// The document-box password dialog takes all its texts from the library's strings.
void InitBoxPassword(HWND dialog, HMODULE module)
{
    SetResourceText(dialog, module, IDS_BOX_PASSWORD_CAPTION);
    SetResourceText(GetDlgItem(dialog, IDC_BOX_PASSWORD_PROMPT), module, IDS_BOX_PASSWORD_PROMPT);
    SetResourceText(GetDlgItem(dialog, IDC_BOX_PASSWORD_LABEL), module, IDS_BOX_PASSWORD_LABEL);
    SetResourceText(GetDlgItem(dialog, IDOK), module, IDS_BOX_PASSWORD_OK);
    SetResourceText(GetDlgItem(dialog, IDCANCEL), module, IDS_BOX_PASSWORD_CANCEL);
}

// The device-configuration progress dialog as its retrieval shows it: the GUI font set at run
// time, its texts, centred on the screen.
void InitProgress(HWND dialog, HMODULE module)
{
    // Each child control gets the stock GUI font, one sibling after another.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    SetResourceText(dialog, module, IDS_TOLSEN_CAPTION);
    SetResourceText(GetDlgItem(dialog, IDC_TOLSEN_PROGRESS_TEXT), module, IDS_TOLSEN_RETRIEVING);
    SetResourceText(GetDlgItem(dialog, IDCANCEL), module, IDS_TOLSEN_CANCEL);
    RECT screen{}, own{};
    GetWindowRect(GetDesktopWindow(), &screen);
    GetWindowRect(dialog, &own);
    // Centred on the desktop: a 1920-wide screen and a 400-wide dialog give x = (1920 - 400) / 2 =
    // 760. Only the position changes.
    SetWindowPos(dialog, nullptr, (screen.right - screen.left - (own.right - own.left)) / 2,
                 (screen.bottom - screen.top - (own.bottom - own.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

template <typename Function> Function ExportOf(const DriverLibrary &library, const char *name)
{
    return library.Find<Function>(name);
}

const std::vector<Demo> &Demos()
{
    // The vector is built once. RunUiDemo keeps pointers into it, which stay valid for the whole
    // run.
    static const std::vector<Demo> demos = {
        {"schedule", "libmirvale.so",
         [](const DriverLibrary &library) {
             char display[512] = {}, stamp[16] = {};
             // The exports run with sample values, and their results are ignored. Each runs only
             // when the export is found.
             if (auto call = ExportOf<int (*)(char *, char *, int)>(library, "ScheduleDateTime"))
                 call(display, stamp, 0);
         }},
        {"dept-code", "libmirvale.so",
         [](const DriverLibrary &library) {
             char code[256] = "123";
             if (auto call = ExportOf<int (*)(char *)>(library, "ValidateDepartmentCode")) call(code);
         }},
        {"din", "libmirvale.so",
         [](const DriverLibrary &library) {
             char din[256] = "12345";
             if (auto call = ExportOf<int (*)(char *)>(library, "ValidateDIN")) call(din);
         }},
        {"inserter", "libmirvale.so",
         [](const DriverLibrary &library) {
             int code = 0, faceDown = 0;
             if (auto call = ExportOf<int (*)(int *, int *, int)>(library, "GetInserterPaperSelected"))
                 call(&code, &faceDown, 0);
         }},
        {"login", "libmirvale.so", FromTemplate(IDD_GALVANE_USER)},
        {"box-password", "libmirvale.so", FromTemplate(IDD_BOX_PASSWORD, InitBoxPassword)},
        {"tab-print", "libmirvale.so", FromTemplate(IDD_TAB_PRINT)},
        {"primary-tab", "libmirvale.so", FromTemplate(IDD_PRIMARY_TAB)},
        {"progress", "libtolsen.so", FromTemplate(IDD_TOLSEN_PROGRESS, InitProgress)},
        {"message", "libmirvale.so",
         [](const DriverLibrary &) {
             // The message box is shown directly, so the library's own message boxes do not come
             // into it.
             MessageBoxA(nullptr, "The job was sent to the printer. Print another copy?", "Mirvale",
                         MB_YESNO | MB_ICONQUESTION);
         }},
    };
    return demos;
}

// Saves every modal window the demo shows, then closes it as a person who declines would.
struct Screenshots {
    std::filesystem::path folder;
    std::string name;
    // Windows taken so far for the current demo. The first is saved as "name.png", the next as
    // "name-2.png". failed counts captures that never succeeded.
    int shown = 0;
    int failed = 0;

    static void CALLBACK Take(HWND window, void *context)
    {
        auto *self = static_cast<Screenshots *>(context);
        // The condition's post-increment is sequenced before the branch. On the second window
        // shown++ yields 1, shown becomes 2, and the file is "-2".
        std::string file = self->name + (self->shown++ == 0 ? "" : "-" + std::to_string(self->shown)) + ".png";
        std::string path = (self->folder / file).string();
        bool saved = false;
        // Capture is retried every 50 ms until MfpCaptureWindow succeeds or 20 seconds pass. A
        // window that is never captured counts as a failure, but it is still closed.
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !saved && std::chrono::steady_clock::now() < deadline;
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            saved = MfpCaptureWindow(window, path.c_str()) != FALSE;
        if (saved)
            std::cout << path << "\n";
        else
            ++self->failed, std::cerr << "mfpctl: no screenshot of " << file << "\n";
        MFP_MODAL_INFO info{};
        MfpGetModalInfo(window, &info);
        // A message box is answered with Enter and any other modal with Escape. A dialog still
        // open afterwards is ended with IDCANCEL, so the demo never waits on a person.
        if (info.kind == MFP_MODAL_MESSAGEBOX)
            MfpAutomationPressEnter(window);
        else
            MfpAutomationPressEscape(window);
        if (MfpGetModalInfo(window, &info) && !info.ended) EndDialog(window, IDCANCEL);
    }
};

int RunUiDemo(const Arguments &arguments)
{
    Arguments args = arguments;
    std::string folder;
    // DIR is taken out of the arguments first, so every word left over is a dialog name.
    const bool screenshots = TakeOption(args, "--screenshot", folder);
    std::vector<const Demo *> chosen;
    for (const std::string &name : args) {
        const Demo *found = nullptr;
        // A name given twice is chosen twice, so that dialog is shown twice.
        for (const Demo &demo : Demos())
            if (name == demo.name) found = &demo;
        if (found == nullptr) return UsageError(kUiDemoGroup, "unknown dialog '" + name + "'");
        chosen.push_back(found);
    }
    if (chosen.empty())
        for (const Demo &demo : Demos()) chosen.push_back(&demo);
    if (screenshots) {
        // Screenshots depend on the GTK front end. Any other front end is refused before any
        // dialog is shown.
        if (std::string(MfpGetFrontEndName()) != "gtk")
            return Failure("screenshots need the GTK front end (a display and MFP_UI unset or gtk)");
        std::error_code error;
        // An existing folder is not an error. The error code reports only failures to create it.
        std::filesystem::create_directories(folder, error);
        if (error) return Failure("cannot create " + folder + ": " + error.message());
    }

    int failed = 0;
    for (const Demo *demo : chosen) {
        DriverLibrary library(demo->library);
        // A library that cannot be loaded counts as one failure, and the remaining demos still
        // run.
        if (!library.Loaded()) {
            std::cerr << "mfpctl: cannot load " << library.Path() << "\n";
            ++failed;
            continue;
        }
        // A fresh taker for each demo restarts the file numbering and counts.
        Screenshots taker{folder, demo->name};
        // The library's own answers for message boxes are replaced: the person (or the
        // screenshot taker) answers everything.
        MfpSetAutomationHandler(screenshots ? Screenshots::Take : nullptr, &taker);
        demo->show(library);
        // The handler is cleared right after the demo, since it points at taker, which ends with
        // this loop pass.
        MfpSetAutomationHandler(nullptr, nullptr);
        if (screenshots && taker.shown == 0) std::cerr << "mfpctl: " << demo->name << " showed no window\n";
        // When taking screenshots, a demo that showed no window adds one failure on top of its
        // failed captures.
        failed += taker.failed + (screenshots && taker.shown == 0 ? 1 : 0);
    }
    // Any failed library load, capture or empty demo makes the exit code 1. Without --screenshot
    // only library loads can fail.
    return failed == 0 ? kExitOk : kExitFailure;
}

}  // namespace
