// The tab printing dialog run in this program (which carries Mirvale's resources) and driven
// headless through the automation interface, as a user would: typing, scrolling, choosing.
#include "tabprint/tab_print_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mirvale_ids.h"

namespace {

using mfptabprint::DeviceTabStock;

// What the user does once the dialog is open; message boxes are answered with OK and recorded.
struct Session {
    // Script run on the top-level dialog once it is open.
    std::function<void(HWND)> act;
    std::vector<std::string> boxes;  // "caption: text"
    // Keeps counting across runs unless the session is reset.
    int dialogs = 0;
};

// Message boxes at any depth are recorded and closed with OK. Nested dialogs are ignored, and each
// depth-1 dialog is counted and handed to the script.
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
    char buffer[256] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// Enabled and Visible read one control's state. Page and Kind reach a row's page box and kind box,
// whose ids follow on from the first row's ids.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
HWND Page(HWND dialog, int row) { return GetDlgItem(dialog, IDC_TAB_PAGE_FIRST + row); }
HWND Kind(HWND dialog, int row) { return GetDlgItem(dialog, IDC_TAB_KIND_FIRST + row); }

// CB_GETCOUNT returns the number of items in a combo box.
int ItemCount(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }

// Reads whether the dialog's modal loop was told to end, so a refused OK can be told apart from a
// closed dialog.
bool Ended(HWND dialog)
{
    MFP_MODAL_INFO info;
    MfpGetModalInfo(dialog, &info);
    return info.ended != FALSE;
}

class TabPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("MFP_UI", "headless", 1); }
    // Keeps a later dialog from calling into the destroyed session_.
    void TearDown() override { MfpSetAutomationHandler(nullptr, nullptr); }

    // Installs the handler and blocks in DoModal while the script runs, then returns the end code.
    INT_PTR Run(CTabPrint &dialog, std::function<void(HWND)> act)
    {
        session_.act = std::move(act);
        MfpSetAutomationHandler(Drive, &session_);
        return dialog.DoModal();
    }

    Session session_;
};

TEST_F(TabPrintDialogTest, RowsOpenOneByOneAndOkGivesTheTypedList)
{
    CTabPrint dialog;
    dialog.m_inputImageShift = "13mm";
    const INT_PTR result = Run(dialog, [](HWND window) {
        // With no manufacturer set, the dialog shows five built-in entries with entry 0 (5-tab
        // banks), only the first row open, a locked tab count of 5, the 13 mm shift and a 0–30 mm
        // range.
        EXPECT_EQ(ItemCount(window, IDC_TAB_MANUFACTURER), 5);
        EXPECT_EQ(Text(window, IDC_TAB_MANUFACTURER), "Blanks-USA Copy Tabs, (5-tab banks) LT+1/2\"Tab");
        EXPECT_TRUE(Enabled(window, IDC_TAB_PAGE_FIRST));
        EXPECT_TRUE(Enabled(window, IDC_TAB_KIND_FIRST));
        for (int row = 1; row < 8; ++row) EXPECT_FALSE(Enabled(window, IDC_TAB_PAGE_FIRST + row)) << row;
        EXPECT_FALSE(Enabled(window, IDC_TAB_COUNT));
        EXPECT_EQ(Text(window, IDC_TAB_COUNT), "5");
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "13.000");
        EXPECT_EQ(Text(window, IDC_TAB_RANGE), "( 0.0 - 30.0 mm )");
        EXPECT_EQ(ItemCount(window, IDC_TAB_CASSETTE), 2);
        EXPECT_EQ(ItemCount(window, IDC_TAB_KIND_FIRST), 2);

        // Rows open one at a time. A lone 0 is cleared, "03" opens row 1, and row 2 opens only
        // after row 1 holds 5, not while it holds 2, which is below the 3 above it.
        MfpAutomationType(Page(window, 0), "0");  // a lone 0 is undone at once
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST), "");
        MfpAutomationType(Page(window, 0), "03");
        EXPECT_TRUE(Enabled(window, IDC_TAB_PAGE_FIRST + 1));
        MfpAutomationType(Page(window, 1), "2");  // below row 1: nothing more opens
        EXPECT_FALSE(Enabled(window, IDC_TAB_PAGE_FIRST + 2));
        MfpAutomationReplaceText(Page(window, 1), "5");
        EXPECT_TRUE(Enabled(window, IDC_TAB_PAGE_FIRST + 2));
        // Kind item 1 makes row 1 a plain entry, while row 0 keeps the default Insert Before, so
        // OK yields "3I,5".
        MfpAutomationSelect(Kind(window, 1), 1);
        MfpAutomationPressEnter(window);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(dialog.m_outputTabList), "3I,5");
    EXPECT_TRUE(session_.boxes.empty());
    EXPECT_EQ(dialog.m_manufacturer, 0);
}

TEST_F(TabPrintDialogTest, OkSortsAndClosesGapsWithWarnings)
{
    const struct {
        const char *input, *output;
        std::vector<std::string> boxes;
    } cases[] = {
        {"9,2,5I", "2,5I,9", {"Warning: Page numbers sorted"}},
        {"3,,5", "3,5", {"Warning: 1 Page numbers left blank"}},  // shown when the rows are built
    };
    for (const auto &c : cases) {
        CTabPrint dialog;
        dialog.m_inputTabList = c.input;
        session_.boxes.clear();
        ASSERT_EQ(Run(dialog, [](HWND window) { MfpAutomationPressEnter(window); }), IDOK);
        EXPECT_EQ(std::string(dialog.m_outputTabList), c.output) << c.input;
        EXPECT_EQ(session_.boxes, c.boxes) << c.input;
    }
}

TEST_F(TabPrintDialogTest, ScrollsByLinePageAndThumbWithoutPassingAnEmptyBlock)
{
    CTabPrint dialog;
    // Ten entries fill the first eight-row block and two rows of the second.
    dialog.m_inputTabList = "1,2,3,4,5,6,7,8,9,10I";
    const INT_PTR result = Run(dialog, [](HWND window) {
        HWND scroll = GetDlgItem(window, IDC_TAB_SCROLL);
        EXPECT_TRUE(IsWindowEnabled(scroll));
        // One line down moves a whole block: the rows show 9 and 10I, the next empty row opens,
        // and the row after it stays closed.
        ASSERT_TRUE(MfpAutomationScroll(scroll, SB_LINEDOWN, 0));
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST), "9");
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST + 1), "10");
        EXPECT_EQ(Text(window, IDC_TAB_KIND_FIRST + 1), "Insert Before");
        EXPECT_TRUE(Enabled(window, IDC_TAB_PAGE_FIRST + 2));
        EXPECT_FALSE(Enabled(window, IDC_TAB_PAGE_FIRST + 3));
        // Typing 11 on the first empty row adds it to block 1, and the default kind later makes it
        // 11I.
        MfpAutomationType(Page(window, 2), "11");
        MfpAutomationScroll(scroll, SB_LINEUP, 0);
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST), "1");
        // Block 2 starts empty: the thumb dragged to block 5 stops at block 1.
        MfpAutomationScroll(scroll, SB_THUMBTRACK, 5);
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST + 2), "11");
        // Position 1 confirms that the thumb stopped at block 1, although 5 was asked for.
        EXPECT_EQ(GetScrollPos(scroll, SB_CTL), 1);
        // Page up returns to block 0, whose last row holds page 8.
        MfpAutomationScroll(scroll, SB_PAGEUP, 0);
        EXPECT_EQ(Text(window, IDC_TAB_PAGE_FIRST + 7), "8");
        MfpAutomationPressEnter(window);
    });
    EXPECT_EQ(result, IDOK);
    // The typed row is appended after the ten opening entries.
    EXPECT_EQ(std::string(dialog.m_outputTabList), "1,2,3,4,5,6,7,8,9,10I,11I");
}

TEST_F(TabPrintDialogTest, ManufacturerSetsTabsPerBankAndRowLabels)
{
    CTabPrint dialog;
    dialog.m_manufacturer = 2;
    Run(dialog, [](HWND window) {
        EXPECT_EQ(Text(window, IDC_TAB_MANUFACTURER), "KOKUYO A4-S (5-tab banks)");
        HWND manufacturer = GetDlgItem(window, IDC_TAB_MANUFACTURER);
        // Inches are chosen first, so the entry change can be seen to bring the unit back to mm.
        MfpAutomationSelect(GetDlgItem(window, IDC_TAB_UNIT), 1);
        MfpAutomationSelect(manufacturer, 1);  // back to 13.000 mm, even from inches
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "13.000");
        EXPECT_EQ(Text(window, IDC_TAB_UNIT), "mm");
        EXPECT_FALSE(Enabled(window, IDC_TAB_COUNT));
        // Entry 1 has a fixed 8 tabs per bank, so the count box is locked.
        EXPECT_EQ(Text(window, IDC_TAB_COUNT), "8");
        MfpAutomationSelect(manufacturer, 4);  // Custom Tab: the user enters the count
        EXPECT_TRUE(Enabled(window, IDC_TAB_COUNT));
        EXPECT_EQ(Text(window, IDC_TAB_COUNT), "5");
        // With 3 tabs per bank the row labels run Tab 1–3 and repeat, and the bank label and
        // marker show only on each bank's first row: rows 0, 3 and 6.
        MfpAutomationReplaceText(GetDlgItem(window, IDC_TAB_COUNT), "3");
        const char *tabs[] = {"Tab 1", "Tab 2", "Tab 3", "Tab 1", "Tab 2", "Tab 3", "Tab 1", "Tab 2"};
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(Text(window, IDC_TAB_LABEL_FIRST + row), tabs[row]);
            const bool bankShown = row == 0 || row == 3 || row == 6;
            EXPECT_EQ(Visible(window, IDC_TAB_BANK_FIRST + row), bankShown) << row;
            EXPECT_EQ(Visible(window, IDC_TAB_MARKER_FIRST + row), bankShown) << row;
        }
        EXPECT_EQ(Text(window, IDC_TAB_BANK_FIRST + 6), "Bank 3");
        // An empty count raises the one message box, and the labels still follow the count of 3.
        MfpAutomationReplaceText(GetDlgItem(window, IDC_TAB_COUNT), "");  // prompts, keeps 3
        EXPECT_EQ(Text(window, IDC_TAB_LABEL_FIRST + 3), "Tab 1");
        MfpAutomationPressEscape(window);
    });
    EXPECT_EQ(session_.boxes.size(), 1u);
    EXPECT_EQ(dialog.m_manufacturer, 2);  // Cancel keeps the caller's index
}

TEST_F(TabPrintDialogTest, UnitSwitchesConvertAndBadShiftsFallBack)
{
    CTabPrint dialog;
    // 30 mm is the top of the range. In inches it shows as 1.190, the 1.19 limit, and going back
    // to mm restores exactly 30.000.
    dialog.m_inputImageShift = "30mm";
    Run(dialog, [](HWND window) {
        HWND unit = GetDlgItem(window, IDC_TAB_UNIT);
        HWND shift = GetDlgItem(window, IDC_TAB_SHIFT);
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "30.000");
        MfpAutomationSelect(unit, 1);
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "1.190");
        EXPECT_EQ(Text(window, IDC_TAB_RANGE), "( 0.0 - 1.19 in )");
        MfpAutomationSelect(unit, 0);
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "30.000");
        // Each bad text is replaced by 13.000 at once: a value above 30, a negative, two dots and
        // a trailing letter.
        for (const char *bad : {"31", "-1", "1.2.3", "12a"}) {
            MfpAutomationReplaceText(shift, bad);
            EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "13.000") << bad;
        }
        MfpAutomationSelect(unit, 1);
        // In inches, 1.5 is above 1.19 and falls back to 0.507; 1.1 is kept, and OK stores it as
        // 1.1 with unit 1.
        MfpAutomationReplaceText(shift, "1.5");
        EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "0.507");
        MfpAutomationReplaceText(shift, "1.1");
        MfpAutomationPressEnter(window);
    });
    EXPECT_FLOAT_EQ(dialog.m_imageShift, 1.1f);
    EXPECT_EQ(dialog.m_unit, 1);
}

TEST_F(TabPrintDialogTest, OkRefusesAnEmptyShiftAndCancelKeepsTheOpeningValues)
{
    CTabPrint dialog;
    dialog.m_inputImageShift = "0.5in";
    dialog.m_inputTabList = "4";
    dialog.m_cassette = 1;
    Run(dialog, [](HWND window) {
        // An empty shift makes OK show an error box while the dialog keeps running; Escape then
        // cancels it.
        MfpAutomationReplaceText(GetDlgItem(window, IDC_TAB_SHIFT), "");
        MfpAutomationPressEnter(window);
        EXPECT_FALSE(Ended(window));
        MfpAutomationPressEscape(window);
    });
    EXPECT_EQ(session_.boxes, std::vector<std::string>{"Error: Invalid value"});
    // Cancel writes no output list and reports the opening shift, unit and cassette.
    EXPECT_TRUE(dialog.m_outputTabList.IsEmpty());
    EXPECT_FLOAT_EQ(dialog.m_imageShift, 0.5f);
    EXPECT_EQ(dialog.m_unit, 1);
    EXPECT_EQ(dialog.m_cassette, 1);
}

TEST_F(TabPrintDialogTest, DeviceListIsShownOnlyWhenTheDeviceAnswered)
{
    // Record 0 is kind 3 with 10 tabs per bank and a shift of 12500; record 1 is kind 4 with its
    // other fields left at their defaults.
    std::vector<DeviceTabStock> stock(2);
    stock[0].name = "Device tabs ten";
    stock[0].kind = 3;
    stock[0].tabsPerBank = 10;
    stock[0].imageShift = 12500;
    stock[1].name = "Device tabs any";
    stock[1].kind = 4;
    // When answered is 1, the two device names replace the built-in list. When it is 0, the five
    // built-in entries stay even though the stock pointer is set.
    for (int answered : {1, 0}) {
        CTabPrint dialog;
        dialog.m_deviceTabStock = &stock;
        dialog.m_deviceAnswered = answered;
        Run(dialog, [answered](HWND window) {
            if (answered == 0) {
                EXPECT_EQ(ItemCount(window, IDC_TAB_MANUFACTURER), 5);
                // The comma expression lets the lambda press Escape and return void in one
                // statement.
                return MfpAutomationPressEscape(window), void();
            }
            EXPECT_EQ(ItemCount(window, IDC_TAB_MANUFACTURER), 2);
            EXPECT_EQ(Text(window, IDC_TAB_COUNT), "10");
            // Kind 4 lets the user enter the count, starting at 5, and its unset shift shows as
            // 0.000; entry 0's 12500 shows as 12.500.
            MfpAutomationSelect(GetDlgItem(window, IDC_TAB_MANUFACTURER), 1);
            EXPECT_TRUE(Enabled(window, IDC_TAB_COUNT));
            EXPECT_EQ(Text(window, IDC_TAB_COUNT), "5");
            EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "0.000");
            MfpAutomationSelect(GetDlgItem(window, IDC_TAB_MANUFACTURER), 0);
            EXPECT_EQ(Text(window, IDC_TAB_SHIFT), "12.500");
            MfpAutomationPressEscape(window);
        });
    }
    // session_ is not reset between the two runs, so their counts add up to 2.
    EXPECT_EQ(session_.dialogs, 2);
}

}  // namespace
