// Answers for the job-option dialogs given on mfpctl's command line. With answers, each dialog
// is filled in through the automation interface and confirmed; a dialog that stays open (its
// check refused the answer) is then cancelled, so a script never hangs. Without answers a
// dialog is declined, as the headless front end declines it, except on a screen (the GTK front
// end), where the person answers it. Message boxes are confirmed and reported on standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "json.h"
#include "mfpwin.h"

namespace mfpctl {

class DialogAnswers {
public:
    // fill: puts the answers into the dialog and returns false when it has none left (the
    // dialog is then cancelled). Null: every dialog is declined.
    using Fill = std::function<bool(HWND dialog)>;
    explicit DialogAnswers(Fill fill);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    // "caption: text" of the message boxes shown.
    const std::vector<std::string> &Messages() const { return messages_; }
    // Dialogs that stayed open after their answer was confirmed.
    int Refused() const { return refused_; }

private:
    static void CALLBACK Handle(HWND window, void *context);
    Fill fill_;
    std::vector<std::string> messages_;
    int refused_ = 0;
};

// The "messages" member of --json output: the texts of the message boxes a command met.
void WriteMessages(JsonWriter &json, const std::vector<std::string> &messages);

}  // namespace mfpctl
