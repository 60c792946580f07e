// Dialogs and message boxes of the platform on a real (virtual) screen: laid out from their
// templates, answered with the keyboard and the mouse, with the window manager's state and the
// callers' results checked.
#include <atomic>
#include <future>
#include <string>

#include "screen_fixture.h"
#include "template_builder.h"

using namespace screentest;

namespace {

// Control identifiers of the test form, shared by OpenForm's template and FormProcedure.
constexpr int kNumberEdit = 101;
constexpr int kCheck = 102;
constexpr int kHiddenDefault = 103;
constexpr int kWaitButton = 104;
constexpr const char *kDialogClass = "#32770";

// Filled in by FormProcedure on the dialog's thread and read by the test thread. The fields the
// test polls while the dialog runs are atomic, and number and checked are read only after
// result.get().
struct DialogRecord {
    std::string number;
    int checked = -1;
    std::atomic<int> hiddenPresses{0};
    std::atomic<bool> release{false};
    bool captionOnScreenAfterUpdate = false;
};

// A global because a dialog procedure is a plain function; the fixture points it at its own record
// in SetUp and clears it in TearDown.
DialogRecord *record = nullptr;  // the dialog procedure's view of the running test

constexpr int kDatePicker = 105;
// Written by PickerProcedure when OK is pressed and read after the dialog has closed.
SYSTEMTIME pickedDate{};

// Sets the picker to show day.month.year with literal dots and starts it at 31 January 2027,
// 10:00. On OK it copies the chosen date out before the dialog ends.
INT_PTR CALLBACK PickerProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    HWND picker = GetDlgItem(dialog, kDatePicker);
    if (message == WM_INITDIALOG) {
        SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("dd'.'MM'.'yyyy"));
        // SYSTEMTIME order is year, month, day of week, day, hour, minute, second, milliseconds.
        SYSTEMTIME start{2027, 1, 0, 31, 10, 0, 0, 0};
        SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
        return TRUE;
    }
    // Anything but a button click returns FALSE and gets the dialog's default handling.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
    // Read before EndDialog, while the picker still exists.
    if (LOWORD(wParam) == IDOK) SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&pickedDate));
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

bool TitleOnScreen(const std::string &title)
{
    // xdotool exits with 0 when it finds a window whose name matches, so this tells whether the
    // window manager sees that title.
    return std::system(("xdotool search --name '" + title + "' >/dev/null 2>&1").c_str()) == 0;
}

INT_PTR CALLBACK FormProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // Hidden at start; the Enter test expects Enter to reach this hidden default button
        // anyway.
        ShowWindow(GetDlgItem(dialog, kHiddenDefault), SW_HIDE);
        return TRUE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        char text[64] = {};
        GetDlgItemTextA(dialog, kNumberEdit, text, sizeof text);
        record->number = text;
        record->checked = static_cast<int>(IsDlgButtonChecked(dialog, kCheck));
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    // Only counts the press; the dialog stays open.
    case kHiddenDefault: ++record->hiddenPresses; return TRUE;
    case kWaitButton:
        // As a dialog does before it blocks on the device: the caption must be on the screen.
        SetWindowTextA(dialog, "Please Wait...");
        UpdateWindow(dialog);
        // The check runs on the dialog's thread right after UpdateWindow. The loop below then
        // keeps that thread from handling any message until the test sets release.
        record->captionOnScreenAfterUpdate = TitleOnScreen("Please Wait...");
        while (!record->release) Sleep(10);
        // Restoring the caption lets the test see that the handler has returned.
        SetWindowTextA(dialog, "Form");
        return TRUE;
    default: return FALSE;
    }
}

class PlatformScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Points the global at this fixture's record, after the base SetUp has run.
        record = &record_;
    }
    void TearDown() override
    {
        record = nullptr;
        ScreenTest::TearDown();
    }

    // Builds a 180 x 90 dialog-unit form. Class ordinals 0x80, 0x81 and 0x82 are the button, edit
    // and static classes, and -1 is the label's identifier. With withHiddenDefault, OK becomes a
    // plain push button and a 1 x 1 default button at 0,0 is added last.
    std::future<INT_PTR> OpenForm(bool withHiddenDefault)
    {
        form_ = mfptest::TemplateBuilder("Form", DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_POPUP, 180, 90);
        form_.Control(-1, 0x82, "", "&Number:", 0, 7, 9, 40, 8)
            .Control(kNumberEdit, 0x81, "", "", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 7, 60, 12)
            .Control(kCheck, 0x80, "", "&Keep the number", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 26, 100, 10)
            .Control(kWaitButton, 0x80, "", "&Wait", BS_PUSHBUTTON | WS_TABSTOP, 7, 70, 50, 14)
            .Control(IDOK, 0x80, "", "OK", (withHiddenDefault ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON) | WS_TABSTOP, 66, 70,
                     50, 14)
            .Control(IDCANCEL, 0x80, "", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 123, 70, 50, 14);
        if (withHiddenDefault) form_.Control(kHiddenDefault, 0x80, "", "", BS_DEFPUSHBUTTON, 0, 0, 1, 1);
        // DialogBoxIndirectParamA blocks in its modal loop, so it runs on another thread. The
        // lambda reads form_ through this, so the template lives in the fixture.
        return std::async(std::launch::async,
                          [this] { return DialogBoxIndirectParamA(nullptr, form_.Data(), nullptr, FormProcedure, 0); });
    }

    DialogRecord record_;
    // An empty template until OpenForm replaces it.
    mfptest::TemplateBuilder form_{"", 0, 0, 0};
};

TEST_F(PlatformScreenTest, TypedDigitsAndAClickReachTheDialogAndEnterPressesTheDefaultButton)
{
    std::future<INT_PTR> result = OpenForm(false);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    CheckScreenshot(dialog);

    HWND edit = GetDlgItem(dialog, kNumberEdit);
    Click(edit);
    Type("12ab3");  // the number-only field refuses the letters
    EXPECT_TRUE(WaitFor([&] {
        char text[16] = {};
        GetWindowTextA(edit, text, sizeof text);
        return std::string(text) == "123";
    }));
    Click(GetDlgItem(dialog, kCheck));
    EXPECT_TRUE(WaitFor([&] { return IsDlgButtonChecked(dialog, kCheck) == BST_CHECKED; }));
    // Enter presses the default OK, so FormProcedure records the field and check box before ending
    // the dialog.
    Key("Return");

    EXPECT_EQ(result.get(), IDOK);
    EXPECT_EQ(record_.number, "123");
    EXPECT_EQ(record_.checked, BST_CHECKED);
    // The window is gone once the modal loop has returned.
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(PlatformScreenTest, AltWithALabelsLetterMovesTheFocusToTheFieldItNames)
{
    std::future<INT_PTR> result = OpenForm(false);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    Key("Tab");    // from the number field to the check box
    Key("alt+n");  // "&Number:" names the number field
    Type("45");
    EXPECT_TRUE(WaitFor([&] {
        char text[16] = {};
        GetDlgItemTextA(dialog, kNumberEdit, text, sizeof text);
        return std::string(text) == "45";
    }));
    Key("Return");
    EXPECT_EQ(result.get(), IDOK);
    EXPECT_EQ(record_.number, "45");
    // The check box was never touched, so it reads back unchecked.
    EXPECT_EQ(record_.checked, BST_UNCHECKED);
}

TEST_F(PlatformScreenTest, ArrowKeysChangeTheDateInAPicker)
{
    mfptest::TemplateBuilder dates("Dates", DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_POPUP, 150, 60);
    dates.Control(-1, 0x82, "", "&Date:", 0, 7, 9, 30, 8)
        .Control(kDatePicker, 0, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT | WS_TABSTOP, 40, 7, 80, 14)
        .Control(IDOK, 0x80, "", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 38, 50, 14)
        .Control(IDCANCEL, 0x80, "", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 93, 38, 50, 14);
    // dates is captured by reference and stays in scope until result.get().
    std::future<INT_PTR> result = std::async(std::launch::async, [&] {
        return DialogBoxIndirectParamA(nullptr, dates.Data(), nullptr, PickerProcedure, 0);
    });
    HWND dialog = WaitForWindow(kDialogClass, "Dates");
    ASSERT_NE(dialog, nullptr);
    CheckScreenshot(dialog);
    HWND picker = GetDlgItem(dialog, kDatePicker);
    // Clicking gives the picker focus so the keys below go to its fields.
    Click(picker);
    Key("Home");  // the day
    Key("Up");    // 31 becomes 1: the day wraps within January
    Key("End");   // the year
    Key("Up");
    // The shown text follows the "dd'.'MM'.'yyyy" format set in PickerProcedure, so 1 January 2028
    // reads 01.01.2028.
    EXPECT_TRUE(WaitFor([&] {
        char text[32] = {};
        GetWindowTextA(picker, text, sizeof text);
        return std::string(text) == "01.01.2028";
    }));
    Key("Return");
    EXPECT_EQ(result.get(), IDOK);
    EXPECT_EQ(pickedDate.wYear, 2028);
    EXPECT_EQ(pickedDate.wMonth, 1);
    EXPECT_EQ(pickedDate.wDay, 1);
}

TEST_F(PlatformScreenTest, EnterOnAHiddenDefaultButtonDoesNothingAndEscapeCancels)
{
    std::future<INT_PTR> result = OpenForm(true);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    Click(GetDlgItem(dialog, kNumberEdit));
    // Enter in the edit goes to the hidden default button, whose handler only counts the press.
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return record_.hiddenPresses == 1; }));
    EXPECT_TRUE(IsWindow(dialog));  // the visible OK button was not pressed
    Key("Escape");
    EXPECT_EQ(result.get(), IDCANCEL);
    // Escape cancels without pressing the hidden button again, and checked keeps its -1 since the
    // OK branch never ran.
    EXPECT_EQ(record_.hiddenPresses, 1);
    EXPECT_EQ(record_.checked, -1);
}

TEST_F(PlatformScreenTest, UpdateWindowPutsTheNewCaptionOnScreenBeforeTheDialogBlocks)
{
    std::future<INT_PTR> result = OpenForm(false);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    // Runs the blocking handler: the dialog's thread stays in its wait loop until release is set
    // below.
    Click(GetDlgItem(dialog, kWaitButton));
    EXPECT_TRUE(WaitFor([] { return TitleOnScreen("Please Wait..."); }));
    // Releasing lets the handler restore the caption "Form", which the next wait looks for.
    record_.release = true;
    EXPECT_TRUE(WaitFor([] { return TitleOnScreen("Form"); }));
    // Recorded by the handler itself before it began waiting, so it shows UpdateWindow, not a
    // later repaint, put the caption on screen.
    EXPECT_TRUE(record_.captionOnScreenAfterUpdate);
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(result.get(), IDCANCEL);
}

TEST_F(PlatformScreenTest, MessageBoxIsAnsweredWithItsOwnButtonsOnly)
{
    std::future<int> answer = std::async(std::launch::async, [] {
        return MessageBoxA(nullptr, "Replace the toner cartridge now?", "Toner", MB_YESNO | MB_ICONQUESTION);
    });
    HWND box = WaitForWindow(kDialogClass, "Toner");
    ASSERT_NE(box, nullptr);
    CheckScreenshot(box);
    // A click on the text must not answer the box; only the Yes button below ends it, returning
    // IDYES.
    Click(GetDlgItem(box, MFP_MESSAGEBOX_TEXT_ID));
    Key("Escape");  // a Yes/No box has no Cancel: Escape does nothing
    Click(GetDlgItem(box, IDYES));
    EXPECT_EQ(answer.get(), IDYES);
}

TEST_F(PlatformScreenTest, TopmostMessageBoxOfAWorkerIsAnsweredWhileAnotherThreadsDialogIsModal)
{
    std::future<INT_PTR> result = OpenForm(false);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    // The message box runs on a third thread while the form's modal loop holds another.
    std::future<int> answer = std::async(std::launch::async, [] {
        return MessageBoxA(nullptr, "The device is busy.", "Device", MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
    });
    HWND box = WaitForWindow(kDialogClass, "Device");
    ASSERT_NE(box, nullptr);
    // MB_TOPMOST shows up as the WS_EX_TOPMOST extended style on the box's window.
    EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    Click(GetDlgItem(box, IDOK));
    EXPECT_EQ(answer.get(), IDOK);
    // Answering the box leaves the other thread's dialog open.
    EXPECT_TRUE(IsWindow(dialog));
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(result.get(), IDCANCEL);
}

TEST_F(PlatformScreenTest, DesktopIsTheRealScreenSoACentredDialogIsCentredOnIt)
{
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    // The desktop window must report the screen's 1024 x 768, so its centre is 512, 384.
    EXPECT_EQ(desktop.right - desktop.left, 1024);
    EXPECT_EQ(desktop.bottom - desktop.top, 768);
    std::future<INT_PTR> result = OpenForm(false);
    HWND dialog = WaitForWindow(kDialogClass, "Form");
    ASSERT_NE(dialog, nullptr);
    // Waits for the window manager's final placement before the centre is measured.
    RECT shown = WaitUntilShown(dialog);
    EXPECT_NEAR((shown.left + shown.right) / 2, 512, 2);
    // The title bar is drawn above the dialog's own area.
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 384, 30);
    // The edit is clicked so the dialog has the focus when Escape is sent.
    Click(GetDlgItem(dialog, kNumberEdit));
    Key("Escape");
    EXPECT_EQ(result.get(), IDCANCEL);
}

}  // namespace
