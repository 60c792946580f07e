/*
 * Registers the object as the platform's automation handler for its whole lifetime, after forcing
 * the headless front end, and unregisters it on destruction. Each modal window the platform
 * reports goes through Handle, which queries its details, records them in shown_ and only then
 * runs the script. Messages later filters those records down to message boxes.
 */
#include "scripted_user.h"

#include <cstdlib>

namespace libstest {

ScriptedUser::ScriptedUser(Script script) : script_(std::move(script))
{
    setenv("MFP_UI", "headless", 1);
    MfpSetAutomationHandler(Handle, this);
}

ScriptedUser::~ScriptedUser() { MfpSetAutomationHandler(nullptr, nullptr); }

void CALLBACK ScriptedUser::Handle(HWND window, void *context)
{
    auto *self = static_cast<ScriptedUser *>(context);
    MFP_MODAL_INFO info{};
    MfpGetModalInfo(window, &info);
    self->shown_.push_back({info.kind, info.caption, info.text, info.messageBoxType});
    self->script_(window, info);
}

std::vector<std::string> ScriptedUser::Messages() const
{
    std::vector<std::string> messages;
    for (const auto &window : shown_)
        if (window.kind == MFP_MODAL_MESSAGEBOX) messages.push_back(window.caption + "|" + window.text);
    return messages;
}

std::string ControlText(HWND dialog, int id)
{
    // Zero-filled so the result is empty if the call writes nothing; longer control text is cut to
    // 511 characters plus the terminator.
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool ControlEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace libstest
