// The primary tab dialog in this program (which carries Mirvale's resources), driven headless.
#include "tabprint/primary_tab_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mirvale_ids.h"

namespace {

using mfptabprint::DeviceTabStock;

// Holds what one modal run records. act is the script for the top-level dialog, boxes gets each
// message box as "caption: text", and dialogs counts the top-level dialogs opened.
struct Session {
    std::function<void(HWND)> act;
    std::vector<std::string> boxes;
    int dialogs = 0;
};

// Called for each modal window as it opens. Message boxes are recorded and closed with OK. Windows
// not at depth 1 are left alone. Only the top-level dialog is counted and handed to the script, so
// the error box raised by Enter in the last test is answered by the first branch.
void CALLBACK Drive(HWND window, void *context)
{
    auto *session = static_cast<Session *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        session->boxes.push_back(std::string(info.caption) + ": " + info.text);
        MfpAutomationClickId(window, IDOK);
        return;
    }
    if (info.depth != 1) return;
    ++session->dialogs;
    if (session->act) session->act(window);
}

std::string Text(HWND dialog, int id)
{
    // The buffer starts empty, so a control that writes nothing reads as ""; longer text is cut to
    // 255 characters.
    char buffer[256] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

class PrimaryTabDialogTest : public ::testing::Test {
protected:
    // Headless mode is set before the test body creates any dialog.
    void SetUp() override { setenv("MFP_UI", "headless", 1); }
    // Clearing the handler keeps a later dialog from calling into this fixture's session_, which
    // is destroyed along with the fixture.
    void TearDown() override { MfpSetAutomationHandler(nullptr, nullptr); }

    // Installs Drive with session_ as its context, then blocks in DoModal; the script runs from
    // inside that call, and the dialog's end code is returned.
    INT_PTR Run(CPrimaryTab &dialog, std::function<void(HWND)> act)
    {
        session_.act = std::move(act);
        MfpSetAutomationHandler(Drive, &session_);
        return dialog.DoModal();
    }

    Session session_;
};

TEST_F(PrimaryTabDialogTest, ModeChoosesTheOpeningEntry)
{
    // Each case opens with Initialise(mode, index, 1, no device list, no shift) and cancels at
    // once. Mode 3 with index 4 opens on entry 0 and reports 0, and mode 2 reports 2. Mode 1 keeps
    // the given index, even 9, which is shown as entry 1 but still reported as 9.
    const struct {
        int mode, index;
        const char *shown;
        int result;
    } cases[] = {{3, 4, "Blanks-USA Copy Tabs, (5-tab banks) LT+1/2\"Tab", 0},
                 {2, 4, "KOKUYO A4-S (5-tab banks)", 2},
                 {1, 4, "Custom Tab", 4},
                 {1, 9, "Blanks-USA Copy Tabs, (8-tab banks) LT+1/2\"Tab", 9}};  // no such entry: entry 1 shown
    for (const auto &c : cases) {
        CPrimaryTab dialog;
        dialog.Initialise(c.mode, c.index, 1, nullptr, nullptr);
        std::string shown;
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          shown = Text(window, IDC_TAB_MANUFACTURER);
                          MfpAutomationPressEscape(window);
                      }),
                  IDCANCEL);
        EXPECT_EQ(shown, c.shown) << c.mode << "/" << c.index;
        // Cancel reports the opening values.
        EXPECT_EQ(dialog.m_manufacturer, c.result);
        // With no shift text the opening shift is 13.0 in unit 0 (mm), and the third argument
        // comes back as m_cassette.
        EXPECT_EQ(dialog.m_cassette, 1);
        EXPECT_FLOAT_EQ(dialog.m_imageShift, 13.0f);
        EXPECT_EQ(dialog.m_unit, 0);
    }
}

TEST_F(PrimaryTabDialogTest, UnitSwitchShowsSixDecimalsAndEntryChangeResetsToMillimetres)
{
    CPrimaryTab dialog;
    // Opens on entry 0 with "13mm". A switch to inches shows six decimals (0.507000), and
    // switching back gives 13.000001 rather than 13.
    dialog.Initialise(1, 0, 0, nullptr, "13mm");
    ASSERT_EQ(Run(dialog,
                  [](HWND window) {
                      HWND unit = GetDlgItem(window, IDC_PRIMARY_UNIT);
                      MfpAutomationSelect(unit, 1);
                      EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "0.507000");
                      EXPECT_EQ(Text(window, IDC_TAB_RANGE), "( 0.0 - 1.19 in )");
                      MfpAutomationSelect(unit, 0);
                      EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "13.000001");
                      MfpAutomationSelect(unit, 1);
                      // Entry 3 is chosen while inches are shown, which resets the shift to 13.000
                      // and also returns the unit box to mm.
                      MfpAutomationSelect(GetDlgItem(window, IDC_TAB_MANUFACTURER), 3);
                      EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "13.000");
                      EXPECT_EQ(Text(window, IDC_PRIMARY_UNIT), "mm");
                      MfpAutomationSelect(unit, 1);
                      // After the limit is passed, the text falls back to the same 0.507 that 13
                      // mm gave, now with three decimals.
                      MfpAutomationReplaceText(GetDlgItem(window, IDC_PRIMARY_SHIFT), "1.3");  // above 1.19
                      EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "0.507");
                      MfpAutomationSelect(GetDlgItem(window, IDC_TAB_CASSETTE), 1);
                      MfpAutomationPressEnter(window);
                  }),
              IDOK);
    // OK keeps the last values: entry 3, cassette 1, inches and the 0.507 fallback.
    EXPECT_EQ(dialog.m_manufacturer, 3);
    EXPECT_EQ(dialog.m_cassette, 1);
    EXPECT_EQ(dialog.m_unit, 1);
    EXPECT_FLOAT_EQ(dialog.m_imageShift, 0.507f);
}

TEST_F(PrimaryTabDialogTest, DeviceNamesAreShownAndARefusedOkLeavesTheOpeningValues)
{
    // Entry 1 carries a device shift of 7250, which shows as 7.250 once the entry is chosen again;
    // at opening the caller's 0.5 in is shown instead.
    std::vector<DeviceTabStock> stock(2);
    stock[0].name = "Device tabs A";
    stock[1].name = "Device tabs B";
    stock[1].imageShift = 7250;
    CPrimaryTab dialog;
    dialog.Initialise(1, 1, 0, &stock, "0.5in");
    Run(dialog, [](HWND window) {
        EXPECT_EQ(Text(window, IDC_TAB_MANUFACTURER), "Device tabs B");
        EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "0.500");  // the caller's shift wins at opening
        MfpAutomationSelect(GetDlgItem(window, IDC_TAB_MANUFACTURER), 0);
        // Choosing entry 0 and then entry 1 makes entry 1's own shift load; the opening selection
        // alone does not.
        MfpAutomationSelect(GetDlgItem(window, IDC_TAB_MANUFACTURER), 1);
        EXPECT_EQ(Text(window, IDC_PRIMARY_SHIFT), "7.250");
        // An empty shift makes OK raise the "Invalid value" box and leave the dialog open, so
        // Escape then cancels it.
        MfpAutomationReplaceText(GetDlgItem(window, IDC_PRIMARY_SHIFT), "");
        MfpAutomationPressEnter(window);
        MfpAutomationPressEscape(window);
    });
    EXPECT_EQ(session_.boxes, std::vector<std::string>{"Error: Invalid value"});
    // After the refused OK and the cancel, the opening entry, the 0.5 shift and inches (unit 1,
    // from "0.5in") are reported.
    EXPECT_EQ(dialog.m_manufacturer, 1);
    EXPECT_FLOAT_EQ(dialog.m_imageShift, 0.5f);
    EXPECT_EQ(dialog.m_unit, 1);
}

}  // namespace
