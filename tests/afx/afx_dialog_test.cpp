// A library built on the class library, loaded as a caller loads the driver libraries: its
// strings and dialog come from its own module, its controls notify its message map, data
// exchange prompts and stops where it should, and the automation interface drives it all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx/afx_time.h"
#include "fixture/afx_fixture.h"
#include "fixture/afx_fixture_ids.h"
#include "tests/support/temp_root.h"

namespace {

// The fixture library is looked up in the tests/fixtures folder of the build directory.
std::string FixturePath() { return (mfptest::BuildDir() / "tests" / "fixtures" / "libmfp_afx_fixture.so").string(); }

class AfxLibraryTest : public ::testing::Test {
protected:
    // Loads the library the way a driver library is loaded and resolves its three exports; a
    // failed ASSERT here ends SetUp and gtest skips the test body.
    void SetUp() override
    {
        module_ = LoadLibraryA(FixturePath().c_str());
        ASSERT_NE(module_, nullptr) << FixturePath();
        show_ = reinterpret_cast<FixtureShowDialogProc>(GetProcAddress(module_, "FixtureShowDialog"));
        loadString_ = reinterpret_cast<FixtureLoadStringProc>(GetProcAddress(module_, "FixtureLoadString"));
        initCount_ = reinterpret_cast<FixtureInitCountProc>(GetProcAddress(module_, "FixtureInitCount"));
        ASSERT_TRUE(show_ && loadString_ && initCount_);
    }
    void TearDown() override
    {
        // Clears the handler before unloading, because the context given with it is a local of the
        // test that just ended.
        MfpSetAutomationHandler(nullptr, nullptr);
        FreeLibrary(module_);
    }

    HMODULE module_ = nullptr;
    FixtureShowDialogProc show_ = nullptr;
    FixtureLoadStringProc loadString_ = nullptr;
    FixtureInitCountProc initCount_ = nullptr;
};

// Reads a control's text; anything past 255 characters is cut.
std::string Text(HWND dialog, int id)
{
    char buffer[256];
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

TEST_F(AfxLibraryTest, StringsComeFromTheLibraryWhileItsStateIsCurrent)
{
    EXPECT_EQ(initCount_(), 1);
    char buffer[128];
    // 26 is the length of the greeting; TRUE makes the call switch to the library's module state
    // first.
    EXPECT_EQ(loadString_(IDS_GREETING, buffer, sizeof buffer, TRUE), 26);
    EXPECT_STREQ(buffer, "Greetings from the fixture");
    loadString_(IDS_POLISH, buffer, sizeof buffer, TRUE);
    EXPECT_STREQ(buffer, "Nie można podłączyć się do urządzenia MFP");
    // Without the switch the caller's (the test program's) resources are used, and it has none.
    EXPECT_EQ(loadString_(IDS_GREETING, buffer, sizeof buffer, FALSE), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(AfxLibraryTest, HeadlessDialogIsCancelledWithoutTouchingTheValues)
{
    FixtureOutcome outcome;
    // No automation handler is set, so the dialog ends as IDCANCEL and no exchange writes back:
    // count keeps its 5 and no paper is selected (-1).
    EXPECT_EQ(show_(&outcome, FALSE), IDCANCEL);
    EXPECT_EQ(outcome.count, 5);
    EXPECT_EQ(outcome.selectedPaper, -1);
}

// What DriveEverything saw before changing anything, checked after the dialog returns.
struct DriveLog {
    MFP_MODAL_INFO info{};
    std::string countShown, shiftShown, unitShown;
    int unitItems = 0, paperItems = 0, paperSelected = -1;
    bool topmost = false;
};

// Runs once the dialog is up: it records the initial display, drives each kind of control, then
// presses Enter, which acts as OK and runs the data exchange.
void CALLBACK DriveEverything(HWND dialog, void *context)
{
    auto *log = static_cast<DriveLog *>(context);
    MfpGetModalInfo(dialog, &log->info);
    log->countShown = Text(dialog, IDC_COUNT);
    log->shiftShown = Text(dialog, IDC_SHIFT);
    log->unitShown = Text(dialog, IDC_UNIT);
    log->topmost = (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    MFP_CONTROL_INFO control;
    // Walks control indexes from 0 until MfpGetControlInfo reports none at that index.
    for (int i = 0; MfpGetControlInfo(dialog, i, &control); ++i) {
        if (control.id == IDC_UNIT) log->unitItems = control.itemCount;
        if (control.id == IDC_PAPER) {
            log->paperItems = control.itemCount;
            log->paperSelected = control.selectedIndex;
        }
    }
    MfpAutomationReplaceText(GetDlgItem(dialog, IDC_COUNT), "42");
    MfpAutomationReplaceText(GetDlgItem(dialog, IDC_SHIFT), "2.5");
    // Each typed key is one change notification; the 8-character limit stops the text at
    // "secret-w", so 8 presses count.
    MfpAutomationType(GetDlgItem(dialog, IDC_NAME), "secret-word");  // limited to 8 characters
    MfpAutomationSelect(GetDlgItem(dialog, IDC_UNIT), 1);
    MfpAutomationSetCheck(GetDlgItem(dialog, IDC_FACE), TRUE);
    MfpAutomationScroll(GetDlgItem(dialog, IDC_SCROLL), SB_LINEDOWN, 0);
    // Fields in SYSTEMTIME order: year 2030, month 6, day of week 0, day 15, then zero time.
    SYSTEMTIME later{2030, 6, 0, 15, 0, 0, 0, 0};
    MfpAutomationPickDate(GetDlgItem(dialog, IDC_DATE), &later);
    MfpAutomationSelect(GetDlgItem(dialog, IDC_PAPER), 2);
    MfpAutomationPressEnter(dialog);
}

TEST_F(AfxLibraryTest, AutomationDrivesEveryControlAndOkExchangesTheValues)
{
    DriveLog log;
    MfpSetAutomationHandler(DriveEverything, &log);
    FixtureOutcome outcome;
    ASSERT_EQ(show_(&outcome, FALSE), IDOK);
    EXPECT_STREQ(log.info.caption, "Every Control");
    EXPECT_EQ(log.countShown, "5");
    // The initial shift of 13.0 is displayed as "13", with no decimals.
    EXPECT_EQ(log.shiftShown, "13");
    EXPECT_EQ(log.unitShown, "mm");
    EXPECT_EQ(log.unitItems, 2);
    EXPECT_EQ(log.paperItems, 3);
    // The paper list starts with the first of its three items selected, which counts as one change
    // before the user's pick.
    EXPECT_EQ(log.paperSelected, 0);
    EXPECT_TRUE(log.topmost);
    EXPECT_EQ(outcome.paperImages, 3);
    EXPECT_TRUE(outcome.pictureLoaded);

    EXPECT_EQ(outcome.count, 42);
    EXPECT_DOUBLE_EQ(outcome.shift, 2.5);
    EXPECT_STREQ(outcome.name, "secret-w");
    EXPECT_EQ(outcome.unit, 1);
    EXPECT_EQ(outcome.face, BST_CHECKED);
    EXPECT_EQ(outcome.selectedPaper, 2);
    EXPECT_EQ(CTime(outcome.date).GetYear(), 2030);
    EXPECT_EQ(CTime(outcome.date).GetMonth(), 6);

    EXPECT_EQ(outcome.nameChanges, 1 + 8);  // the initial exchange sets the text, then 8 key presses
    EXPECT_EQ(outcome.unitChanges, 1);
    EXPECT_EQ(outcome.faceClicks, 1);
    EXPECT_EQ(outcome.scrolls, 1);
    EXPECT_EQ(outcome.lastScrollCode, SB_LINEDOWN);
    EXPECT_EQ(outcome.dateChanges, 1);
    EXPECT_EQ(outcome.paperChanges, 2);  // inserted selected, then picked by the user
}

struct ValidationCase {
    const char *name;
    const char *count;  // pasted, so that the digits-only filter does not apply
    const char *shift;
    const char *expectedPrompt;
    int expectedFocus;
    // The cases show that the integer is stored before its range check: "0" leaves 0 and "100"
    // leaves 100, while text that is not an integer leaves the initial 5.
    int expectedCount;  // the member after the refused OK
};

struct ValidationLog {
    const ValidationCase *testCase = nullptr;
    std::vector<std::string> prompts;
    std::vector<UINT> promptTypes;
    int focusAfter = 0;
    bool stayedOpen = false;
};

// Called for each modal window: for the dialog it fills the fields and presses Enter, which raises
// a message box, so this same handler runs nested inside that Enter and answers the box before the
// dialog checks resume.
void CALLBACK DriveValidation(HWND window, void *context)
{
    auto *log = static_cast<ValidationLog *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        log->prompts.push_back(info.text);
        log->promptTypes.push_back(info.messageBoxType);
        MfpAutomationPressEnter(window);
        return;
    }
    // Clearing first makes the pasted case text the whole count, rather than text joined to the
    // initial 5.
    SetDlgItemTextA(window, IDC_COUNT, "");
    MfpAutomationPaste(GetDlgItem(window, IDC_COUNT), log->testCase->count);
    MfpAutomationReplaceText(GetDlgItem(window, IDC_SHIFT), log->testCase->shift);
    MfpAutomationPressEnter(window);
    // Read after the prompt was answered: a refused OK must leave the dialog open, with focus on
    // the failing control.
    log->stayedOpen = MfpGetModalInfo(window, &info) && !info.ended;
    log->focusAfter = GetDlgCtrlID(GetFocus());
    // Escape cancels the dialog, so every case ends as IDCANCEL.
    MfpAutomationPressEscape(window);
}

TEST_F(AfxLibraryTest, DataExchangePromptsAndStopsAtTheFailingControl)
{
    const ValidationCase cases[] = {
        {"empty count", "", "1", "Enter an integer.", IDC_COUNT, 5},
        {"count with a letter", "1x", "1", "Enter an integer.", IDC_COUNT, 5},
        {"count too large for an int", "99999999999", "1", "Enter an integer.", IDC_COUNT, 5},
        {"count below the range", "0", "1", "Enter an integer between 1 and 99.", IDC_COUNT, 0},
        {"count above the range", "100", "1", "Enter an integer between 1 and 99.", IDC_COUNT, 100},
        {"shift not a number", "7", "abc", "Enter a number.", IDC_SHIFT, 7},
        {"shift with a comma", "7", "2,5", "Enter a number.", IDC_SHIFT, 7},
        {"empty shift", "7", "", "Enter a number.", IDC_SHIFT, 7},
    };
    for (const ValidationCase &c : cases) {
        ValidationLog log;
        log.testCase = &c;
        MfpSetAutomationHandler(DriveValidation, &log);
        FixtureOutcome outcome;
        EXPECT_EQ(show_(&outcome, FALSE), IDCANCEL) << c.name;
        EXPECT_EQ(log.prompts, std::vector<std::string>{c.expectedPrompt}) << c.name;
        EXPECT_EQ(log.promptTypes, std::vector<UINT>{MB_OK | MB_ICONEXCLAMATION}) << c.name;
        EXPECT_TRUE(log.stayedOpen) << c.name;
        EXPECT_EQ(log.focusAfter, c.expectedFocus) << c.name;
        EXPECT_EQ(outcome.count, c.expectedCount) << c.name;
        EXPECT_DOUBLE_EQ(outcome.shift, 13.0) << c.name;  // never read past the failure
    }
}

// Clicks Apply, whose message box (depth 2, over the dialog) is answered with the button id passed
// as context; Yes ends the dialog with 100, while No leaves it open.
void CALLBACK ApplyAndAnswer(HWND window, void *context)
{
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        EXPECT_EQ(info.depth, 2);
        EXPECT_STREQ(info.caption, "Fixture");  // the library's application name
        MfpAutomationClickId(window, *static_cast<int *>(context));
        return;
    }
    MfpAutomationClickId(window, IDC_APPLY);
    MfpGetModalInfo(window, &info);
    // Clicking Cancel succeeds only while the dialog is still open, so after Yes it returns false,
    // and after No it ends the dialog as IDCANCEL.
    EXPECT_EQ(MfpAutomationClickId(window, IDCANCEL), !info.ended);
}

TEST_F(AfxLibraryTest, MessageBoxOverTheDialogDecidesWhetherItEnds)
{
    for (int answer : {IDYES, IDNO}) {
        // The address of the loop variable stays valid for the whole show_ call that uses it.
        MfpSetAutomationHandler(ApplyAndAnswer, &answer);
        FixtureOutcome outcome;
        EXPECT_EQ(show_(&outcome, FALSE), answer == IDYES ? 100 : IDCANCEL);
        EXPECT_EQ(outcome.applyClicks, 1);
    }
}

TEST_F(AfxLibraryTest, WorkerThreadMessagesReachTheRunningDialog)
{
    // The handler leaves the dialog to its worker, which asks it a question and then confirms it.
    MfpSetAutomationHandler([](HWND, void *) {}, nullptr);
    FixtureOutcome outcome;
    // TRUE starts the worker; the dialog's reply to its question comes back as 42, and the
    // worker's confirmation ends the dialog with IDOK.
    EXPECT_EQ(show_(&outcome, TRUE), IDOK);
    EXPECT_EQ(outcome.workerReply, 42);
}

}  // namespace

namespace {

// The handler writes this, because its context is null; it is read after each show returns, and
// each call overwrites it.
RECT placedRect{};

void CALLBACK RecordPlaceAndCancel(HWND dialog, void *)
{
    GetWindowRect(dialog, &placedRect);
    MfpAutomationPressEscape(dialog);
}

// The halves are integer divisions, so a centre may be one pixel off; the checks allow 1.
POINT Centre(const RECT &rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Once initialised, a dialog is centred on its owner, or on the screen without one; a dialog that
// placed itself in its initialisation stays where it put itself.
TEST_F(AfxLibraryTest, DialogsAreCentredUnlessTheyPlacedThemselves)
{
    auto show = reinterpret_cast<FixtureShowPlacedDialogProc>(GetProcAddress(module_, "FixtureShowPlacedDialog"));
    ASSERT_NE(show, nullptr);
    RECT screen{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &screen));
    // The owner sits at (40, 50) and is 700 by 500, so its centre is (390, 300) if the window gets
    // the size asked for.
    HWND owner = CreateWindowExA(0, WC_STATICA, "owner", WS_POPUP | WS_VISIBLE, 40, 50, 700, 500, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    const POINT corner{10, 20};
    MfpSetAutomationHandler(RecordPlaceAndCancel, nullptr);

    EXPECT_EQ(show(nullptr, nullptr), IDCANCEL);
    EXPECT_NEAR(Centre(placedRect).x, Centre(screen).x, 1);
    EXPECT_NEAR(Centre(placedRect).y, Centre(screen).y, 1);

    EXPECT_EQ(show(owner, nullptr), IDCANCEL);
    EXPECT_NEAR(Centre(placedRect).x, Centre(ownerRect).x, 1);
    EXPECT_NEAR(Centre(placedRect).y, Centre(ownerRect).y, 1);

    // Given a corner, the dialog moves itself during initialisation, and its top-left must stay at
    // (10, 20) instead of being centred.
    EXPECT_EQ(show(owner, &corner), IDCANCEL);
    EXPECT_EQ(placedRect.left, corner.x);
    EXPECT_EQ(placedRect.top, corner.y);
    DestroyWindow(owner);
}

}  // namespace
