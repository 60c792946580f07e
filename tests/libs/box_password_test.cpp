// CheckBoxPassword against the simulated device with the password dialog driven through the
// automation interface: the rows asked, the bit of the box, the loop with the dialog between
// passes, the password-out buffer, the dialog's texts and its OK button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "box_fixture.h"
#include "printer_setup.h"

using namespace libstest;
using Objects = std::vector<std::string>;

namespace {

constexpr int kPasswordEdit = 4116;

class BoxPasswordTest : public BoxTest {
protected:
    BoxPasswordTest() { setenv("MFP_ACP", "65001", 1); }
};

std::string Row(long row) { return kBoxAccessColumn + ".1." + std::to_string(row); }

// What the user does in each pass of the dialog, and what the dialog showed.
struct Script {
    explicit Script(std::vector<std::string> answersGiven = {}) : answers(std::move(answersGiven)) {}

    // Per pass: the text to put in the field and press OK, or "cancel".
    std::vector<std::string> answers;
    size_t passes = 0;
    std::vector<std::string> shownTexts;  // the field's text as each pass opened
    MFP_MODAL_INFO info{};
    std::string prompt, label, ok, cancel;
    bool topmost = false;
};

std::string ControlText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void CALLBACK Answer(HWND dialog, void *context)
{
    auto *script = static_cast<Script *>(context);
    MfpGetModalInfo(dialog, &script->info);
    script->prompt = ControlText(dialog, 4117);
    script->label = ControlText(dialog, 4115);
    script->ok = ControlText(dialog, IDOK);
    script->cancel = ControlText(dialog, IDCANCEL);
    script->topmost = (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    script->shownTexts.push_back(ControlText(dialog, kPasswordEdit));
    const size_t pass = script->passes++;
    if (pass >= script->answers.size() || script->answers[pass] == "cancel") {
        MfpAutomationClickId(dialog, IDCANCEL);
        return;
    }
    HWND edit = GetDlgItem(dialog, kPasswordEdit);
    MfpAutomationReplaceText(edit, script->answers[pass].c_str());
    if (script->answers[pass].empty()) {
        // Clear the field key by key.
        while (GetWindowTextLengthA(edit) > 0) MfpAutomationKey(edit, VK_BACK);
    }
    MfpAutomationClickId(dialog, IDOK);
}

TEST_F(BoxPasswordTest, RowsAskedAndTheBitOfTheBox)
{
    const struct {
        const char *box;
        const char *password;
        std::string profile;
        int result;
        std::string asked;
    } cases[] = {
        {"0", "", BoxAccessLine(100001, "80"), 10, Row(100001)},
        {"0", "0", BoxAccessLine(1, "80"), 10, Row(1)},
        {"0", "00042", BoxAccessLine(43, "80"), 10, Row(43)},
        {"9", "12345", BoxAccessLine(12346, "0040"), 10, Row(12346)},
        {"8", "12345", BoxAccessLine(12346, "0040"), 11, Row(12346)},
        {"255", "7",
         BoxAccessLine(8, "00000000000000000000000000000000000000000000000000000000000000"
                          "01"),
         10, Row(8)},
        // Longer than 5 characters: asked in full.
        {"0", "1234567", BoxAccessLine(1234568, "80"), 10, Row(1234568)},
        // A bitmap shorter than the box's byte, and boxes outside 0 to 255, open nothing.
        {"9", "1", BoxAccessLine(2, "ff"), 11, Row(2)},
        {"256", "1", BoxAccessLine(2, "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"), 11,
         Row(2)},
        {"-1", "1", BoxAccessLine(2, "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"), 11, Row(2)},
        // A value that is not an octet string opens nothing.
        {"0", "1", VendorLine(Row(2), "2", "255"), 11, Row(2)},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(c.profile);
        char out[10];
        std::memset(out, 'x', sizeof out);
        SetLastError(0xDEAD);
        EXPECT_EQ(CheckBoxPassword("Office", c.box, c.password, out), c.result) << c.box << " " << c.password;
        EXPECT_EQ(GetLastError(), 0u);
        EXPECT_EQ(std::string(out, sizeof out), std::string(10, 'x')) << "no dialog pass wrote the buffer";
        EXPECT_EQ(AskedObjects(device), (Objects{c.asked})) << c.box << " " << c.password;
    }
}

TEST_F(BoxPasswordTest, WrongWrongRight)
{
    mfptest::DevSim device(BoxAccessLine(100001, "00") + BoxAccessLine(11112, "00") + BoxAccessLine(22223, "20"));
    Script script({"11111", "22222"});
    MfpSetAutomationHandler(Answer, &script);
    char out[10];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(CheckBoxPassword("Office", "2", "", out), 10);
    EXPECT_EQ(script.passes, 2u);
    EXPECT_EQ(std::string(out, 6), std::string("22222\0", 6));
    EXPECT_EQ(out[9], '\0');
    EXPECT_EQ(script.shownTexts, (std::vector<std::string>{"", "11111"}));
    EXPECT_EQ(AskedObjects(device), (Objects{Row(100001), Row(11112), Row(22223)}));

    // The dialog's texts, from Mirvale's strings.
    EXPECT_STREQ(script.info.caption, "Niewłaściwe hasło");
    EXPECT_EQ(script.prompt, "Proszę wprowadzić ważne hasło !");
    EXPECT_EQ(script.label, "Hasło:");
    EXPECT_EQ(script.ok, "OK");
    EXPECT_EQ(script.cancel, "Anuluj");
    EXPECT_TRUE(script.topmost);
}

TEST_F(BoxPasswordTest, CancelAndEmptyField)
{
    mfptest::DevSim device(BoxAccessLine(100001, "00") + BoxAccessLine(12346, "00"));
    {
        Script script({"12345", "cancel"});
        MfpSetAutomationHandler(Answer, &script);
        char out[10];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(CheckBoxPassword("Office", "0", "", out), 11);
        EXPECT_STREQ(out, "12345") << "the last password entered";
    }
    {
        // OK with an empty field asks the row for no password next and leaves "" in the buffer.
        Script script({"", "cancel"});
        MfpSetAutomationHandler(Answer, &script);
        char out[10];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(CheckBoxPassword("Office", "0", "12345", out), 11);
        EXPECT_EQ(out[0], '\0');
        EXPECT_EQ(out[1], 'x') << "only the terminator is written";
        EXPECT_EQ(script.shownTexts, (std::vector<std::string>{"12345", ""}));
    }
    // Without a handler the headless front end cancels the dialog.
    MfpSetAutomationHandler(nullptr, nullptr);
    EXPECT_EQ(CheckBoxPassword("Office", "0", "", nullptr), 11);
    const Objects asked = AskedObjects(device);
    EXPECT_EQ(asked, (Objects{Row(100001), Row(12346), Row(12346), Row(100001), Row(100001)}));
}

// A first password longer than 5 characters is shown cut to 5; OK is enabled for 0 or 5.
TEST_F(BoxPasswordTest, FieldAndOkButton)
{
    mfptest::DevSim device(BoxAccessLine(1234568, "00") + BoxAccessLine(124, "00"));
    struct Log {
        int passes = 0;
        std::string shown;
        std::vector<std::pair<std::string, bool>> states;
    } log;
    MfpSetAutomationHandler(
        [](HWND dialog, void *context) {
            auto *log = static_cast<Log *>(context);
            if (log->passes++ > 0) {
                MfpAutomationClickId(dialog, IDCANCEL);
                return;
            }
            HWND edit = GetDlgItem(dialog, kPasswordEdit);
            HWND ok = GetDlgItem(dialog, IDOK);
            log->shown = ControlText(dialog, kPasswordEdit);
            auto note = [&] { log->states.emplace_back(ControlText(dialog, kPasswordEdit), IsWindowEnabled(ok) != 0); };
            note();
            MfpAutomationKey(edit, VK_END);
            MfpAutomationKey(edit, VK_BACK);
            note();
            while (GetWindowTextLengthA(edit) > 0) MfpAutomationKey(edit, VK_BACK);
            note();
            MfpAutomationType(edit, "1a2b3");  // letters are not taken
            note();
            MfpAutomationType(edit, "4567");  // the field stops at 5
            note();
            // OK disabled cannot be pressed; Enter does nothing either.
            MfpAutomationReplaceText(edit, "123");
            note();
            EXPECT_FALSE(MfpAutomationClickId(dialog, IDOK));
            MfpAutomationClickId(dialog, IDCANCEL);
        },
        &log);
    EXPECT_EQ(CheckBoxPassword("Office", "0", "1234567", nullptr), 11);
    EXPECT_EQ(log.passes, 1);
    EXPECT_EQ(log.shown, "12345");
    EXPECT_EQ(log.states,
              (std::vector<std::pair<std::string, bool>>{
                  {"12345", true}, {"1234", false}, {"", true}, {"123", false}, {"12345", true}, {"123", false}}));
}

// The device stops answering after the first request: the next pass fails with -1 and keeps the
// password entered.
TEST_F(BoxPasswordTest, DeviceStopsAnsweringBetweenPasses)
{
    mfptest::DevSim device(BoxAccessLine(100001, "00") + BoxAccessLine(12346, "80"), "stop-after 1\n");
    Script script({"12345"});
    MfpSetAutomationHandler(Answer, &script);
    char out[10] = {};
    SetLastError(0xDEAD);
    EXPECT_EQ(CheckBoxPassword("Office", "0", "", out), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_STREQ(out, "12345");
    EXPECT_EQ(script.passes, 1u);
}

TEST_F(BoxPasswordTest, UnresolvedAddressFailsWithoutADialog)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(BoxAccessLine(100001, "00"));
    Script script;
    MfpSetAutomationHandler(Answer, &script);
    for (const char *printer : {"Usb", "No such printer"}) {
        SetLastError(0xDEAD);
        EXPECT_EQ(CheckBoxPassword(printer, "0", "", nullptr), -1) << printer;
        EXPECT_NE(GetLastError(), 0xDEADu);
    }
    EXPECT_EQ(script.passes, 0u);
    EXPECT_TRUE(device.RequestLog().empty());
}

}  // namespace
