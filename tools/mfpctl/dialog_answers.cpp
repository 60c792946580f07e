#include "dialog_answers.h"

#include <cstring>
#include <iostream>

#include "json.h"

namespace mfpctl {

DialogAnswers::DialogAnswers(Fill fill) : fill_(std::move(fill))
{
    // On a screen, dialogs without answers (and their message boxes) are the person's to answer:
    // no handler, not even the one that confirms the library's message boxes.
    const bool onScreen = std::strcmp(MfpGetFrontEndName(), "gtk") == 0;
    MfpSetAutomationHandler(fill_ || !onScreen ? Handle : nullptr, this);
}

DialogAnswers::~DialogAnswers() { MfpSetAutomationHandler(nullptr, nullptr); }

void CALLBACK DialogAnswers::Handle(HWND window, void *context)
{
    auto *self = static_cast<DialogAnswers *>(context);
    MFP_MODAL_INFO info{};
    if (!MfpGetModalInfo(window, &info)) return;
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        self->messages_.push_back(std::string(info.caption) + ": " + info.text);
        std::cerr << "mfpctl: message box: " << self->messages_.back() << "\n";
        MfpAutomationPressEnter(window);
        return;
    }
    // Without answers the dialog gets what the headless front end answers: Escape.
    if (!self->fill_ || !self->fill_(window)) {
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

void WriteMessages(JsonWriter &json, const std::vector<std::string> &messages)
{
    json.Key("messages").BeginArray();
    for (const std::string &message : messages) json.String(message);
    json.EndArray();
}

}  // namespace mfpctl
