#include "dialog_answers.h"

#include <cstring>
#include <iostream>

#include "tools/json/json_writer.h"

namespace mfpctl {
namespace {

// The answers whose outermost dialog is watched; mfpctl runs one dialog command at a time.
DialogAnswers *watching = nullptr;

}  // namespace

DialogAnswers::DialogAnswers(Fill fill) : fill_(std::move(fill))
{
    // On a screen, dialogs without answers and the message boxes are the person's to answer: the
    // handler then only watches.
    onScreen_ = std::strcmp(MfpGetFrontEndName(), "gtk") == 0;
    watching = this;
    MfpSetAutomationHandler(Handle, this);
}

DialogAnswers::~DialogAnswers()
{
    MfpSetAutomationHandler(nullptr, nullptr);
    if (watching == this) watching = nullptr;
}

// The dialog's own procedure runs first; a command that ended it tells how.
LRESULT CALLBACK DialogAnswers::WatchEnd(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogAnswers *self = watching;
    if (self == nullptr || self->watched_ != dialog) return DefWindowProcA(dialog, message, wParam, lParam);
    const WNDPROC procedure = self->watchedProcedure_;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        self->watched_ = nullptr;
    }
    const LRESULT result = CallWindowProcA(procedure, dialog, message, wParam, lParam);
    MFP_MODAL_INFO info{};
    if (message == WM_COMMAND && self->outcome_ == Outcome::Open && MfpGetModalInfo(dialog, &info) && info.ended)
        self->outcome_ = LOWORD(wParam) == IDOK ? Outcome::Confirmed : Outcome::Cancelled;
    return result;
}

void DialogAnswers::Watch(HWND dialog)
{
    outcome_ = Outcome::Open;
    watched_ = dialog;
    watchedProcedure_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchEnd)));
}

void CALLBACK DialogAnswers::Handle(HWND window, void *context)
{
    auto *self = static_cast<DialogAnswers *>(context);
    MFP_MODAL_INFO info{};
    if (!MfpGetModalInfo(window, &info)) return;
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        self->messages_.push_back(std::string(info.caption) + ": " + info.text);
        if (GetWindow(window, GW_OWNER) == nullptr) ++self->outsideDialogs_;
        std::cerr << "mfpctl: message box: " << self->messages_.back() << "\n";
        if (!self->onScreen_ || self->fill_) MfpAutomationPressEnter(window);
        return;
    }
    if (info.depth == 1) self->Watch(window);
    if (!self->fill_) {
        // Without answers the dialog gets what the headless front end answers: Escape.
        if (!self->onScreen_) MfpAutomationPressEscape(window);
        return;
    }
    if (!self->fill_(window)) {
        MfpAutomationPressEscape(window);
        return;
    }
    MfpAutomationPressEnter(window);
    MFP_MODAL_INFO after{};
    if (MfpGetModalInfo(window, &after) && !after.ended) {
        ++self->refused_;
        std::cerr << "mfpctl: " << info.caption << ": the answer was not accepted; cancelled\n";
        MfpAutomationPressEscape(window);
    }
}

void WriteMessages(mfpjson::JsonWriter &json, const std::vector<std::string> &messages)
{
    json.Key("messages").BeginArray();
    for (const std::string &message : messages) json.String(message);
    json.EndArray();
}

}  // namespace mfpctl
