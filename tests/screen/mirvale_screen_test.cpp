// Mirvale's entry dialogs on the screen, opened through their exports and answered with real
// typing, clicks and keys: the caller's buffer and the export's result are checked.
#include <cstring>
#include <future>
#include <string>

#include "mirvale_library.h"
#include "resources/mirvale/mirvale_ids.h"
#include "screen_fixture.h"
#include "temp_root.h"

using namespace screentest;

namespace {

using TextExport = int (*)(char *);

// Each export shows a modal dialog and does not return until it is answered. It therefore runs on
// its own thread while the test thread finds the window and sends input.
class MirvaleScreenTest : public ScreenTest {
protected:
    std::future<int> Open(const char *exportName, char *buffer)
    {
        TextExport call = mirvale_.Library().Find<TextExport>(exportName);
        // The buffer is captured by pointer, so it must outlive result.get(); each test keeps it
        // on its own stack until then.
        return std::async(std::launch::async, [call, buffer] { return call(buffer); });
    }

    // Reads at most 63 characters of a control's text; a longer text is cut.
    std::string FieldText(HWND dialog, int id)
    {
        char text[64] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }

    mfptest::TempRoot root_;
    libstest::Mirvale mirvale_;
};

TEST_F(MirvaleScreenTest, DepartmentCodeIsTypedIntoTheMaskedFieldAndConfirmedWithEnter)
{
    // The field opens with the caller's "123", so after typing 4 and 5 it holds the five digits
    // the OK button waits for.
    char code[16] = "123";
    std::future<int> result = Open("ValidateDepartmentCode", code);
    HWND dialog = WaitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    CheckScreenshot(dialog);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));  // five digits are needed

    // A click right of the text puts the caret after it (focus alone would select it all).
    Click(GetDlgItem(dialog, IDC_DEPT_CODE_EDIT));
    Type("4x5");  // only digits reach the field
    // Typed input arrives asynchronously, so the button state is polled rather than read once.
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }));
    Key("Return");
    // The export returns 1 when the dialog is confirmed and writes the field back into the
    // caller's buffer.
    EXPECT_EQ(result.get(), 1);
    EXPECT_STREQ(code, "12345");
}

TEST_F(MirvaleScreenTest, DinDialogIsCancelledWithEscapeAndLeavesTheBufferAlone)
{
    char din[8] = "12345";
    std::future<int> result = Open("ValidateDIN", din);
    HWND dialog = WaitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    CheckScreenshot(dialog);
    Click(GetDlgItem(dialog, IDC_DIN_EDIT));
    // End and one BackSpace remove the last digit, leaving "1234" in the field only.
    Key("End");
    Key("BackSpace");
    EXPECT_TRUE(WaitFor([&] { return FieldText(dialog, IDC_DIN_EDIT) == "1234"; }));
    Key("Escape");
    // Cancelling returns 0 and leaves the buffer as the caller passed it, even though the field
    // was changed.
    EXPECT_EQ(result.get(), 0);
    EXPECT_STREQ(din, "12345");
}

TEST_F(MirvaleScreenTest, DinTypedOverTheCallersValueIsConfirmedWithTheButton)
{
    char din[8] = "12345";
    std::future<int> result = Open("ValidateDIN", din);
    HWND dialog = WaitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    HWND field = GetDlgItem(dialog, IDC_DIN_EDIT);
    Click(field);
    Key("End");
    // Five BackSpaces from the end clear all of "12345" before the new value is typed.
    for (int i = 0; i < 5; ++i) Key("BackSpace");
    Type("54321");
    // Stops the test if OK never becomes enabled, rather than clicking a disabled button.
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }));
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(result.get(), 1);
    EXPECT_STREQ(din, "54321");
}

TEST_F(MirvaleScreenTest, ScheduledTimeIsConfirmedWithEnterAndGivesItsStamps)
{
    char display[512] = {}, stamp[16] = {};
    auto schedule = mirvale_.Library().Find<int (*)(char *, char *, int)>("ScheduleDateTime");
    // display and stamp are captured by reference; result.get() is reached before they go out of
    // scope.
    std::future<int> result = std::async(std::launch::async, [&] { return schedule(display, stamp, 0); });
    HWND dialog = WaitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    CheckScreenshot(dialog);
    Click(GetDlgItem(dialog, IDC_SCHEDULE_DATE));  // the picker shows its value read-only
    Key("Return");
    EXPECT_EQ(result.get(), 1);
    EXPECT_NE(std::string(display), "");
    EXPECT_NE(std::string(stamp), "");
}

TEST_F(MirvaleScreenTest, InserterPaperShowsItsPicturesAndTakesTheFaceDownClick)
{
    // Seeded with -1 so the checks show the export wrote both values.
    int code = -1, faceDown = -1;
    auto select = mirvale_.Library().Find<int (*)(int *, int *, int)>("GetInserterPaperSelected");
    std::future<int> result = std::async(std::launch::async, [&] { return select(&code, &faceDown, 1); });
    HWND dialog = WaitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    // The captured screenshot is kept so its pixels can be inspected below.
    const std::string screenshot = CheckScreenshot(dialog);
    // The paper pictures' background, RGB(0, 128, 0), is their mask colour: it never shows.
    EXPECT_FALSE(ScreenshotShowsColour(screenshot, dialog, GetDlgItem(dialog, IDC_INSERTER_LIST), 0x008000));
    Click(GetDlgItem(dialog, IDC_INSERTER_FACE_DOWN));
    EXPECT_TRUE(WaitFor([&] { return IsDlgButtonChecked(dialog, IDC_INSERTER_FACE_DOWN) == BST_CHECKED; }));
    Key("Return");
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(code, 1);  // A4, as it opened
    EXPECT_EQ(faceDown, 1);
}

}  // namespace
