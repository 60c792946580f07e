// GetInserterPaperSelected through libmirvale.so, the dialog driven headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "mirvale_library.h"

using namespace libstest;

namespace {

using InserterExport = int (*)(int *, int *, int);

// kList is the size list, kLongName the text that shows the selected size's long name, and
// kFaceDown the face-down check box, as the tests below read and click them.
constexpr int kList = 4098, kLongName = 4099, kFaceDown = 1008;

// A Session reaches Drive through the handler's context pointer. It holds the test's action and
// counts the message boxes seen.
struct Session {
    std::function<void(HWND)> act;
    int messageBoxes = 0;
};

// Message boxes are counted and closed with OK, so none stays open. The test's action runs only
// for the depth-1 modal, the dialog itself.
void CALLBACK Drive(HWND window, void *context)
{
    auto *session = static_cast<Session *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        ++session->messageBoxes;
        MfpAutomationClickId(window, IDOK);
        return;
    }
    if (info.depth == 1 && session->act) session->act(window);
}

// Text longer than 255 characters would come back cut short.
std::string Text(HWND dialog, int id)
{
    char buffer[256] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// Controls are searched by index for kList. If none matches, the last control read (or a zeroed
// one, with no controls) is returned.
MFP_CONTROL_INFO ListInfo(HWND dialog)
{
    MFP_MODAL_INFO modal;
    MfpGetModalInfo(dialog, &modal);
    MFP_CONTROL_INFO control{};
    for (int i = 0; i < modal.controlCount; ++i) {
        MfpGetControlInfo(dialog, i, &control);
        if (control.id == kList) break;
    }
    return control;
}

class InserterPaperTest : public ::testing::Test {
protected:
    // The export is looked up once per test. MFP_UI=headless is set before any dialog opens.
    InserterPaperTest() : select_(mirvale_.Library().Find<InserterExport>("GetInserterPaperSelected"))
    {
        setenv("MFP_UI", "headless", 1);
    }
    // The handler is cleared, so no later dialog calls into this fixture's destroyed session.
    ~InserterPaperTest() override { MfpSetAutomationHandler(nullptr, nullptr); }

    // The return value is the export's own. Only code_ and faceDown_ show what it wrote.
    int Run(int initialCode, std::function<void(HWND)> act)
    {
        session_.act = std::move(act);
        MfpSetAutomationHandler(Drive, &session_);
        return select_(&code_, &faceDown_, initialCode);
    }

    Mirvale mirvale_;
    InserterExport select_;
    Session session_;
    // -7 marks "not written", which CancelWritesNothing checks for both outputs.
    int code_ = -7;
    int faceDown_ = -7;
};

// Initial code 1 selects list index 1 among 9 sizes. Enter accepts, returning 1 and writing code 1
// with face-down 0.
TEST_F(InserterPaperTest, OpensOnTheInitialSizeAndOkReturnsIt)
{
    EXPECT_EQ(Run(1,
                  [](HWND window) {
                      const MFP_CONTROL_INFO list = ListInfo(window);
                      EXPECT_EQ(list.itemCount, 9);
                      EXPECT_EQ(list.selectedIndex, 1);
                      EXPECT_EQ(Text(window, kLongName), "A4 (210 x 297 mm)");
                      EXPECT_EQ(Text(window, kFaceDown), "Face inserted paper against the printed page");
                      MfpAutomationPressEnter(window);
                  }),
              1);
    EXPECT_EQ(code_, 1);
    EXPECT_EQ(faceDown_, 0);
    EXPECT_EQ(session_.messageBoxes, 0);  // the picture strip went into the image list
}

TEST_F(InserterPaperTest, EmptySpaceKeepsTheChoiceAndTheCheckBoxToggles)
{
    // Code 3 selects nothing. Picking index 4 and then clearing the selection still returns code
    // 5, so the last size chosen is kept. Two clicks leave face-down 0.
    EXPECT_EQ(Run(3,
                  [](HWND window) {
                      EXPECT_EQ(ListInfo(window).selectedIndex, -1);  // code 3 is not a size
                      EXPECT_EQ(Text(window, kLongName), "");
                      HWND list = GetDlgItem(window, kList);
                      MfpAutomationSelect(list, 4);
                      EXPECT_EQ(Text(window, kLongName), "Folio (210 x 330 mm)");
                      MfpAutomationSelect(list, -1);
                      EXPECT_EQ(ListInfo(window).selectedIndex, -1);
                      MfpAutomationClickId(window, kFaceDown);
                      MfpAutomationClickId(window, kFaceDown);
                      MfpAutomationPressEnter(window);
                  }),
              1);
    EXPECT_EQ(code_, 5);
    EXPECT_EQ(faceDown_, 0);

    // With 99 and no choice, Letter (code 0) is written, and one click sets face-down 1.
    EXPECT_EQ(Run(99,
                  [](HWND window) {
                      MfpAutomationClickId(window, kFaceDown);
                      MfpAutomationPressEnter(window);
                  }),
              1);
    EXPECT_EQ(code_, 0);  // nothing chosen: Letter
    EXPECT_EQ(faceDown_, 1);
}

TEST_F(InserterPaperTest, CancelWritesNothing)
{
    // Escape returns 0, and the selection and click made before it change neither output.
    EXPECT_EQ(Run(8,
                  [](HWND window) {
                      MfpAutomationSelect(GetDlgItem(window, kList), 0);
                      MfpAutomationClickId(window, kFaceDown);
                      MfpAutomationPressEscape(window);
                  }),
              0);
    EXPECT_EQ(code_, -7);
    EXPECT_EQ(faceDown_, -7);
}

}  // namespace
