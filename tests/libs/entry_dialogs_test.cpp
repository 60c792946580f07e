// The department-code and DIN dialogs through Mirvale's exports, driven at the headless front
// end as a user would: the digit filters on typing and pasting, when the confirm button is
// enabled, the silent refusal of five zeros, message 5005, and what the caller's buffer holds
// after confirming and after cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mirvale_library.h"
#include "resources/mirvale/mirvale_ids.h"
#include "scripted_user.h"
#include "temp_root.h"

using namespace libstest;

namespace {

using TextExport = int (*)(char *);
using Din1Export = int (*)(char **);
using ReleaseExport = void (*)(char *);

// root_ is declared before mirvale_, so the temporary root exists before the library is loaded
// and, because members are destroyed in reverse order, outlives it.
class EntryDialogTest : public ::testing::Test {
protected:
    // The export is looked up on each call and edits the caller's buffer in place: on confirm it
    // holds the entered text, and on cancel it stays as it was.
    int DeptCode(char *buffer) { return mirvale_.Library().Find<TextExport>("ValidateDepartmentCode")(buffer); }
    int Din(char *buffer) { return mirvale_.Library().Find<TextExport>("ValidateDIN")(buffer); }

    mfptest::TempRoot root_;
    Mirvale mirvale_;
};

HWND Field(HWND dialog, int id) { return GetDlgItem(dialog, id); }

TEST_F(EntryDialogTest, DepartmentCodeDialogOpensWithTheCallersCodeMaskedAndKontynuujDisabled)
{
    std::vector<std::string> seen;
    // The script records what the dialog shows on opening: caption, label, both button texts, the
    // field's text, whether it is masked, whether Kontynuuj is enabled, whether the dialog is
    // topmost, and whether the notice names Kontynuuj. It then types "45" and records the button
    // state again before confirming.
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &info) {
        HWND edit = Field(dialog, IDC_DEPT_CODE_EDIT);
        seen = {info.caption,
                ControlText(dialog, IDC_DEPT_CODE_LABEL),
                ControlText(dialog, IDOK),
                ControlText(dialog, IDCANCEL),
                ControlText(dialog, IDC_DEPT_CODE_EDIT),
                std::to_string(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0) != 0),
                std::to_string(ControlEnabled(dialog, IDOK)),
                std::to_string(IsTopmost(dialog)),
                std::to_string(ControlText(dialog, IDC_DEPT_CODE_NOTICE).find("Kontynuuj") != std::string::npos)};
        // End puts the caret after "123", so the typed digits append and give the five digits
        // "12345"; the tenth entry of seen then shows that five digits enabled Kontynuuj.
        MfpAutomationKey(edit, VK_END);
        MfpAutomationType(edit, "45");
        seen.push_back(std::to_string(ControlEnabled(dialog, IDOK)));
        MfpAutomationPressEnter(dialog);
    });
    char code[16] = "123";
    EXPECT_EQ(DeptCode(code), 1);
    EXPECT_STREQ(code, "12345");
    EXPECT_EQ(seen, (std::vector<std::string>{"Nieprawidłowy kod departamentu", "Kod departamentu:", "Kontynuuj",
                                              "Przerwij", "123", "1", "0", "1", "1", "1"}));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(EntryDialogTest, DepartmentCodeFieldKeepsOnlyAsciiDigits)
{
    // The department field drops each character that is not an ASCII digit and keeps the rest, so
    // "12a45" becomes the four digits "1245"; Kontynuuj is enabled only at five digits.
    const struct {
        const char *pasted;
        const char *field;
        bool enabled;
    } cases[] = {
        {"12a45", "1245", false},
        {"a2345", "2345", false},
        {"1234567", "12345", true},  // the field's limit cuts the paste before the filter runs
        {"1\xb3\xf3"
         "45",
         "145", false},  // bytes of the Polish code page are no digits
        {"99999", "99999", true},
        {"-1 23", "123", false},
    };
    for (const auto &c : cases) {
        std::string field;
        bool enabled = false;
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
            MfpAutomationPaste(Field(dialog, IDC_DEPT_CODE_EDIT), c.pasted);
            field = ControlText(dialog, IDC_DEPT_CODE_EDIT);
            enabled = ControlEnabled(dialog, IDOK);
            MfpAutomationPressEscape(dialog);
        });
        // Every case ends with Escape, so the export returns 0 and the empty buffer stays empty.
        char code[16] = "";
        EXPECT_EQ(DeptCode(code), 0) << c.pasted;
        EXPECT_EQ(field, c.field) << c.pasted;
        EXPECT_EQ(enabled, c.enabled) << c.pasted;
        EXPECT_STREQ(code, "") << c.pasted;
    }
}

TEST_F(EntryDialogTest, FiveZerosAreRefusedSilentlyWithTheFieldSelected)
{
    // stayedOpen, selection and focused are read inside the dialog, right after the refused click,
    // because by the time the export returns the dialog is gone.
    bool stayedOpen = false;
    DWORD selection = 0;
    bool focused = false;
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
        HWND edit = Field(dialog, IDC_DEPT_CODE_EDIT);
        MfpAutomationType(edit, "00000");
        // Focus goes to Przerwij first, so focused can only be true if the refusal itself moved
        // focus back to the field.
        MfpAutomationFocus(GetDlgItem(dialog, IDCANCEL));
        MfpAutomationClickId(dialog, IDOK);
        MFP_MODAL_INFO after{};
        MfpGetModalInfo(dialog, &after);
        stayedOpen = !after.ended;
        // EM_GETSEL packs the selection's start into the low word and its end into the high word;
        // 0 and 5 mean all five zeros are selected.
        selection = static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0));
        focused = GetFocus() == edit;
        // Four zeros and another digit are a department.
        MfpAutomationReplaceText(edit, "00001");
        MfpAutomationPressEnter(dialog);
    });
    char code[16] = "";
    EXPECT_EQ(DeptCode(code), 1);
    EXPECT_STREQ(code, "00001");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 5);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(EntryDialogTest, DepartmentCodeCancelledOrShortLeavesTheBuffer)
{
    const struct {
        const char *typed;
        bool escape;
    } cases[] = {
        {"1234", false},  // Enter on a disabled "Kontynuuj" does nothing
        {"54321", true},
    };
    // Both cases end with Escape; in the first, Enter on four digits must leave the dialog open
    // before that.
    for (const auto &c : cases) {
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
            MfpAutomationReplaceText(Field(dialog, IDC_DEPT_CODE_EDIT), c.typed);
            if (!c.escape) {
                MfpAutomationPressEnter(dialog);
                MFP_MODAL_INFO after{};
                MfpGetModalInfo(dialog, &after);
                EXPECT_FALSE(after.ended) << c.typed;
            }
            MfpAutomationPressEscape(dialog);
        });
        // "777" shows that a cancel, or an Enter that did nothing, never touches the caller's
        // buffer.
        char code[16] = "777";
        EXPECT_EQ(DeptCode(code), 0) << c.typed;
        EXPECT_STREQ(code, "777") << c.typed;
    }
}

TEST_F(EntryDialogTest, ALongInitialCodeIsReadBoundedAndRefusedByTheFieldLimit)
{
    std::string shown;
    // The over-long code raises one message box, which the script confirms; the script then
    // replaces the text with a valid five-digit code and confirms the dialog.
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &info) {
        if (info.kind == MFP_MODAL_MESSAGEBOX) {
            MfpAutomationPressEnter(dialog);
            return;
        }
        shown = ControlText(dialog, IDC_DEPT_CODE_EDIT);
        MfpAutomationPressEnter(dialog);  // "Enter no more than 5 characters."
        MfpAutomationReplaceText(Field(dialog, IDC_DEPT_CODE_EDIT), "24680");
        MfpAutomationPressEnter(dialog);
    });
    // 400 bytes with the last set to the terminator make a 399-character code; the field shows
    // only its first 255 characters.
    std::vector<char> code(400, '7');
    code.back() = '\0';
    EXPECT_EQ(DeptCode(code.data()), 1);
    EXPECT_STREQ(code.data(), "24680");
    EXPECT_EQ(shown, std::string(255, '7'));
    // Only the length-limit message box is expected; confirming "24680" raises none.
    EXPECT_EQ(user.Messages().size(), 1u);
}

TEST_F(EntryDialogTest, DinDialogStartsDisabledEvenWithFiveDigits)
{
    std::vector<std::string> seen;
    // Unlike the department dialog, the DIN dialog opens with "&Continue" disabled and is not
    // topmost, even though the caller's "12345" is five digits; only replacing the text enables
    // the button, which the fifth entry records.
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &info) {
        seen = {info.caption, ControlText(dialog, IDC_DIN_EDIT), std::to_string(ControlEnabled(dialog, IDOK)),
                std::to_string(IsTopmost(dialog))};
        MfpAutomationReplaceText(Field(dialog, IDC_DIN_EDIT), "54321");
        seen.push_back(std::to_string(ControlEnabled(dialog, IDOK)));
        MfpAutomationPressEnter(dialog);
    });
    char din[8] = "12345";
    EXPECT_EQ(Din(din), 1);
    EXPECT_STREQ(din, "54321");
    EXPECT_EQ(seen, (std::vector<std::string>{"Invalid DIN", "12345", "0", "0", "1"}));
}

// Here the filter cuts the text at its first non-digit instead of dropping that one character:
// "1a345" leaves "1", where the department field would keep "1345".
TEST_F(EntryDialogTest, DinFieldIsCutAtTheFirstNonDigit)
{
    const struct {
        const char *pasted;
        const char *field;
        bool enabled;
    } cases[] = {
        {"1a345", "1", false},      {"a2345", "", false},   {"1234x", "1234", false},
        {"1234567", "12345", true}, {"12 45", "12", false},
    };
    for (const auto &c : cases) {
        std::string field;
        // enabled starts true, so the "a2345" case, whose expected field is empty, still fails if
        // no dialog ran the script.
        bool enabled = true;
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
            MfpAutomationPaste(Field(dialog, IDC_DIN_EDIT), c.pasted);
            field = ControlText(dialog, IDC_DIN_EDIT);
            enabled = ControlEnabled(dialog, IDOK);
            MfpAutomationPressEscape(dialog);
        });
        char din[8] = "";
        EXPECT_EQ(Din(din), 0) << c.pasted;
        EXPECT_EQ(field, c.field) << c.pasted;
        EXPECT_EQ(enabled, c.enabled) << c.pasted;
    }
}

// A character the filter removes leaves the caret where the person was typing: the next digit
// follows the ones before it.
TEST_F(EntryDialogTest, CaretStaysWhereThePersonWasTypingAfterAWrongCharacterIsRemoved)
{
    const struct {
        bool din;
        const char *initial;
        UINT keys[2];        // moves before the wrong character (0: none)
        const char *wrong;   // pasted (the department field refuses letters typed at it)
        const char *digits;  // typed after it
        // Traced: in the DIN field "1234" with the caret after "1", pasting "x" cuts the text to
        // "1" and "5" follows it, giving "15"; in the department field "a" is removed, the caret
        // stays after "1" and "9" lands there, giving "19234".
        const char *field;
    } cases[] = {
        {true, "12", {VK_END, 0}, "x", "3", "123"},
        {true, "1234", {VK_HOME, VK_RIGHT}, "x", "5", "15"},
        {false, "12", {VK_END, 0}, "a", "3", "123"},
        {false, "1234", {VK_HOME, VK_RIGHT}, "a", "9", "19234"},
    };
    for (const auto &c : cases) {
        std::string field;
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
            HWND edit = Field(dialog, c.din ? IDC_DIN_EDIT : IDC_DEPT_CODE_EDIT);
            for (UINT key : c.keys)
                if (key != 0) MfpAutomationKey(edit, key);
            MfpAutomationPaste(edit, c.wrong);
            MfpAutomationType(edit, c.digits);
            field = ControlText(dialog, c.din ? IDC_DIN_EDIT : IDC_DEPT_CODE_EDIT);
            MfpAutomationPressEscape(dialog);
        });
        // Eight bytes hold each four-character initial text and its terminator; every case is
        // cancelled, so only the field's text is checked.
        char buffer[8] = {};
        std::strcpy(buffer, c.initial);
        EXPECT_EQ(c.din ? Din(buffer) : DeptCode(buffer), 0) << c.initial;
        EXPECT_EQ(field, c.field) << (c.din ? "DIN " : "department code ") << c.initial;
    }
}

TEST_F(EntryDialogTest, DinOtherThanFiveDigitsIsRefusedWithMessage5005)
{
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &info) {
        if (info.kind == MFP_MODAL_MESSAGEBOX) {
            MfpAutomationPressEnter(dialog);
            return;
        }
        // Seven digits from the caller: deleting one leaves six, whose five leading digits
        // enable "&Continue", which then refuses the six.
        HWND edit = Field(dialog, IDC_DIN_EDIT);
        MfpAutomationKey(edit, VK_HOME);
        MfpAutomationKey(edit, VK_DELETE);
        MfpAutomationClickId(dialog, IDOK);
        MfpAutomationPressEscape(dialog);
    });
    // Seven digits fit din[8] with the terminator; since the dialog is cancelled after the
    // message, the buffer still holds all seven.
    char din[8] = "1234567";
    EXPECT_EQ(Din(din), 0);
    EXPECT_STREQ(din, "1234567");
    EXPECT_EQ(user.Messages(),
              (std::vector<std::string>{
                  "VARNAK Lumora720-940|Invalid DIN.Please ensure that the DIN comprises of 5 digits (0-9)"}));
    // The last window shown is the message box, and its type carries only the OK button.
    EXPECT_EQ(user.Shown().back().messageBoxType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST_F(EntryDialogTest, DinAbortAfterEditingLeavesTheBuffer)
{
    // Cancel after editing: "99999" stays in the field and never reaches the caller's "11111".
    ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
        MfpAutomationReplaceText(Field(dialog, IDC_DIN_EDIT), "99999");
        MfpAutomationClickId(dialog, IDCANCEL);
    });
    char din[8] = "11111";
    EXPECT_EQ(Din(din), 0);
    EXPECT_STREQ(din, "11111");
}

TEST_F(EntryDialogTest, Din1HandsOutAZeroFilled256ByteBufferOnlyWhenConfirmed)
{
    auto din1 = mirvale_.Library().Find<Din1Export>("ValidateDIN1");
    auto release = mirvale_.Library().Find<ReleaseExport>("ReleaseDIN1");
    // buffer starts at marker's address, so an unchanged pointer shows that a cancelled dialog
    // gave out no buffer.
    char marker = 'm';
    for (bool confirm : {false, true}) {
        std::string opened;
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &) {
            opened = ControlText(dialog, IDC_DIN_EDIT);
            MfpAutomationType(Field(dialog, IDC_DIN_EDIT), "13579");
            confirm ? MfpAutomationPressEnter(dialog) : MfpAutomationPressEscape(dialog);
        });
        char *buffer = &marker;
        EXPECT_EQ(din1(&buffer), confirm ? 1 : 0);
        // The DIN1 dialog gets no text from the caller, so it opens empty in both rounds.
        EXPECT_EQ(opened, "");
        if (!confirm) {
            EXPECT_EQ(buffer, &marker);
            continue;
        }
        ASSERT_NE(buffer, &marker);
        EXPECT_STREQ(buffer, "13579");
        // Every byte of the 256 is the library's: under the sanitizers a shorter block fails here.
        EXPECT_EQ(std::count(buffer, buffer + 256, '\0'), 251);
        // A confirmed buffer belongs to the library and goes back through ReleaseDIN1.
        release(buffer);
    }
}

TEST_F(EntryDialogTest, NullArgumentsShowNothing)
{
    // The script does nothing, so any dialog shown would be counted by Shown and fail the last
    // check.
    ScriptedUser user([](HWND, const MFP_MODAL_INFO &) {});
    SetLastError(0xDEAD);
    EXPECT_EQ(DeptCode(nullptr), 0);
    // Only the department-code export's last error is checked; the DIN exports are checked for
    // their return value and for showing no window.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Din(nullptr), 0);
    EXPECT_EQ(mirvale_.Library().Find<Din1Export>("ValidateDIN1")(nullptr), 0);
    EXPECT_TRUE(user.Shown().empty());
}

}  // namespace

// The dialog exports leave the caller's last error as it was, whether the user cancels or
// confirms: a caller that checks it after another call must not see it cleared.
TEST(DialogExportsLastError, LeftAsTheCallerSetIt)
{
    // As in the fixture, the temporary root is created before the library is loaded.
    mfptest::TempRoot root;
    Mirvale mirvale;
    const LoadedLibrary &library = mirvale.Library();
    const struct {
        const char *name;
        std::function<int()> call;
    } exports[] = {
        {"ValidateDepartmentCode",
         [&] {
             char code[16] = "12345";
             return library.Find<TextExport>("ValidateDepartmentCode")(code);
         }},
        {"ValidateDIN",
         [&] {
             char din[16] = "12345";
             return library.Find<TextExport>("ValidateDIN")(din);
         }},
        {"ValidateDIN1",
         [&] {
             char *din = nullptr;
             const int result = library.Find<Din1Export>("ValidateDIN1")(&din);
             library.Find<ReleaseExport>("ReleaseDIN1")(din);
             return result;
         }},
        {"ScheduleDateTime",
         [&] {
             char display[512] = {}, stamp[16] = {};
             return library.Find<int (*)(char *, char *, int)>("ScheduleDateTime")(display, stamp, 1);
         }},
        {"ScheduleDateTime16",
         [&] {
             char display[512] = {}, stamp[16] = {};
             return library.Find<int (*)(char *, char *)>("ScheduleDateTime16")(display, stamp);
         }},
    };
    for (const bool confirm : {false, true}) {
        // When cancelling, every window gets Escape; when confirming, message boxes still get
        // Escape, the two code dialogs are found by caption and given "24680", and every dialog is
        // then confirmed with Enter.
        ScriptedUser user([&](HWND dialog, const MFP_MODAL_INFO &info) {
            if (info.kind != MFP_MODAL_DIALOG || !confirm) return MfpAutomationPressEscape(dialog), void();
            const std::string caption = info.caption;
            if (caption == "Invalid DIN") MfpAutomationReplaceText(GetDlgItem(dialog, IDC_DIN_EDIT), "24680");
            if (caption == "Nieprawidłowy kod departamentu")
                MfpAutomationReplaceText(GetDlgItem(dialog, IDC_DEPT_CODE_EDIT), "24680");
            MfpAutomationPressEnter(dialog);
        });
        for (const auto &entry : exports) {
            // A marker is set before each call, so the check shows the export neither cleared nor
            // replaced the caller's value, in either round.
            SetLastError(0xBEEF);
            EXPECT_EQ(entry.call(), confirm ? 1 : 0) << entry.name;
            EXPECT_EQ(GetLastError(), 0xBEEFu) << entry.name << (confirm ? " confirmed" : " cancelled");
        }
    }
}
