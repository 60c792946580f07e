// Message boxes: the headless answers, and what an automation handler sees and does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfpwin.h"

namespace {

// Clears the automation handler after each test, because its context points at a local of the
// finished test and would otherwise answer boxes in later tests.
class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { MfpSetAutomationHandler(nullptr, nullptr); }
};

TEST_F(MessageBoxTest, HeadlessAnswersDecline)
{
    // Headless, each button set gets its declining answer: Cancel when there is one, No for
    // Yes/No, Abort for Abort/Retry/Ignore, and OK only when OK is the sole button; icon and
    // topmost flags do not change it.
    struct Case {
        UINT type;
        int expected;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_YESNO | MB_TOPMOST, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    // Streaming c.type names the failing case in the test output.
    for (const Case &c : cases) EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", c.type), c.expected) << c.type;
}

// Collects what the handler observed; answer is the button id the handler clicks, and so what
// MessageBoxA is expected to return.
struct Seen {
    MFP_MODAL_INFO info{};
    std::vector<std::string> buttons;
    int answer = IDYES;
};

// Runs while the box is up: records its modal info, walks controls by index until
// MfpGetControlInfo returns false, keeps only Button texts, then clicks the chosen id to end the
// box.
void CALLBACK AnswerAndRecord(HWND box, void *context)
{
    auto *seen = static_cast<Seen *>(context);
    MfpGetModalInfo(box, &seen->info);
    MFP_CONTROL_INFO control;
    for (int i = 0; MfpGetControlInfo(box, i, &control); ++i)
        if (std::string(control.className) == "Button") seen->buttons.push_back(control.text);
    MfpAutomationClickId(box, seen->answer);
}

TEST_F(MessageBoxTest, HandlerSeesTextCaptionAndButtonsAndAnswers)
{
    Seen seen;
    MfpSetAutomationHandler(AnswerAndRecord, &seen);
    EXPECT_EQ(MessageBoxA(nullptr, "Find the printer?", "Series", MB_YESNO | MB_TOPMOST), IDYES);
    EXPECT_EQ(seen.info.kind, static_cast<DWORD>(MFP_MODAL_MESSAGEBOX));
    EXPECT_STREQ(seen.info.caption, "Series");
    EXPECT_STREQ(seen.info.text, "Find the printer?");
    EXPECT_EQ(seen.info.messageBoxType, static_cast<UINT>(MB_YESNO | MB_TOPMOST));
    // Depth 1 means this box is the only modal window open.
    EXPECT_EQ(seen.info.depth, 1);
    // Exactly two buttons, in this order, with their accelerator ampersands kept.
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"&Yes", "&No"}));
}

TEST_F(MessageBoxTest, MissingCaptionReadsError)
{
    Seen seen;
    seen.answer = IDOK;
    MfpSetAutomationHandler(AnswerAndRecord, &seen);
    EXPECT_EQ(MessageBoxA(nullptr, "Oops", nullptr, MB_OK), IDOK);
    // A null caption is shown as "Error".
    EXPECT_STREQ(seen.info.caption, "Error");
}

void CALLBACK PressEscape(HWND box, void *) { MfpAutomationPressEscape(box); }
void CALLBACK PressEnter(HWND box, void *) { MfpAutomationPressEnter(box); }

TEST_F(MessageBoxTest, EscapeAndEnterFollowTheButtonSet)
{
    MfpSetAutomationHandler(PressEscape, nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
    // Escape maps to Cancel when the box has one; in an OK-only box it gives OK.
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OK), IDOK);
    MfpSetAutomationHandler(PressEnter, nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDYES);
    // Enter picks the default button, which MB_DEFBUTTON2 moves from Yes to No.
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

// Escape in a Yes/No box does nothing: the box stays until an answer comes.
void CALLBACK EscapeThenNo(HWND box, void *context)
{
    MfpAutomationPressEscape(box);
    *static_cast<bool *>(context) = IsWindow(box) && MfpGetTopModalWindow() == box;
    // The No click is what ends the box, so MessageBoxA returns IDNO.
    MfpAutomationClickId(box, IDNO);
}

TEST_F(MessageBoxTest, EscapeDoesNotCloseAYesNoBox)
{
    bool stillOpen = false;
    MfpSetAutomationHandler(EscapeThenNo, &stillOpen);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDNO);
    EXPECT_TRUE(stillOpen);
}

}  // namespace
