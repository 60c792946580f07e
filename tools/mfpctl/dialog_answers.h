// Answers for the job-option dialogs given on mfpctl's command line. With answers, each dialog
// is filled in through the automation interface and confirmed; a dialog that stays open (its
// check refused the answer) is then cancelled, so a script never hangs. Without answers a
// dialog is declined, as the headless front end declines it, except on a screen (the GTK front
// end), where the person answers it and its message boxes. Message boxes are reported on
// standard error (and confirmed, unless the person answers them on a screen).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/json/json_writer.h"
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

    // How the last outermost dialog ended, whoever answered it.
    enum class Outcome { NotShown, Open, Confirmed, Cancelled };
    Outcome LastOutcome() const { return outcome_; }
    // "caption: text" of the message boxes shown.
    const std::vector<std::string> &Messages() const { return messages_; }
    // Message boxes that belong to no dialog (an export's own report, before or after its dialog).
    int MessagesOutsideDialogs() const { return outsideDialogs_; }
    // Dialogs that stayed open after their answer was confirmed.
    int Refused() const { return refused_; }

private:
    static void CALLBACK Handle(HWND window, void *context);
    static LRESULT CALLBACK WatchEnd(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Watch(HWND dialog);
    Fill fill_;
    bool onScreen_ = false;
    std::vector<std::string> messages_;
    int outsideDialogs_ = 0;
    int refused_ = 0;
    Outcome outcome_ = Outcome::NotShown;
    HWND watched_ = nullptr;
    WNDPROC watchedProcedure_ = nullptr;
};

// The "messages" member of --json output: the texts of the message boxes a command met.
void WriteMessages(mfpjson::JsonWriter &json, const std::vector<std::string> &messages);

}  // namespace mfpctl
