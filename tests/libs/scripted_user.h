// A user at the headless front end, scripted per test: each modal window (dialog or message box)
// is handed to the script with what the automation interface reports about it. The script
// answers as a user would; every window shown is recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mfpwin.h"

namespace libstest {

struct ShownWindow {
    DWORD kind;
    std::string caption;
    std::string text;  // message boxes only
    UINT messageBoxType;
};

class ScriptedUser {
public:
    using Script = std::function<void(HWND window, const MFP_MODAL_INFO &info)>;
    explicit ScriptedUser(Script script);
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser &) = delete;
    ScriptedUser &operator=(const ScriptedUser &) = delete;

    const std::vector<ShownWindow> &Shown() const { return shown_; }
    // Captions and texts of the message boxes shown, "caption|text".
    std::vector<std::string> Messages() const;

private:
    static void CALLBACK Handle(HWND window, void *context);
    Script script_;
    std::vector<ShownWindow> shown_;
};

// The control's text, enabled state and the window's extended style.
std::string ControlText(HWND dialog, int id);
bool ControlEnabled(HWND dialog, int id);
bool IsTopmost(HWND window);

}  // namespace libstest
