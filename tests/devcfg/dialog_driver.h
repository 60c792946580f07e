// An automation handler that records the modal windows of a retrieval and answers them as a
// user would, and a fixture that installs it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "mfpwin.h"

namespace devcfgtest {

// What the automation handler saw of each modal window, and how it answers.
struct Driver {
    std::mutex mutex;
    std::vector<std::string> windows;  // "dialog <caption>" or "box <caption>: <text>"
    std::string progressText;
    std::string cancelText;
    bool defaultFonts = true;
    bool hasIcon = false;
    bool centred = false;
    UINT boxType = 0;
    // Answers.
    bool pressCancel = false;
    bool answerYes = false;   // the answer to a Yes/No message box
    std::string eventToOpen;  // opened while the dialog is up
    HANDLE openedEvent = nullptr;
};

// The handler: records the window; a message box gets the Yes/No answer, the progress dialog
// is pressed Cancel when asked, else left for the worker to end.
void CALLBACK DriveModalWindow(HWND window, void *driver);

class DialogTest : public ConfigTest {
protected:
    DialogTest() { MfpSetAutomationHandler(DriveModalWindow, &driver_); }
    Driver driver_;
};

}  // namespace devcfgtest
