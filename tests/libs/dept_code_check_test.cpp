// IsValidDeptCodeQnt through libmirvale.so against the simulated device, with the department-code
// dialog answered at the headless front end: a registered code, a code the device does not know
// followed by one it knows or by a cancel, a device that never answers with and without an
// initial code, a code too long for its object, and a printer without an address.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "printer_setup.h"
#include "resources/mirvale/mirvale_ids.h"
#include "scripted_user.h"

using namespace libstest;
using Objects = std::vector<std::string>;

namespace {

using CheckExport = int (*)(char *, char *, char *, HANDLE);

const std::string kColumn = "2.3.50.1.3.21.4.1.2.1";
const std::string kConnectionFailure = "Error|Nie można podłączyć się do urządzenia MFP";

class DeptCodeCheckTest : public DeviceTest {
protected:
    int Check(const std::string &printer, char *code)
    {
        std::string name = printer;
        char brand[] = "0";
        return mirvale_.Library().Find<CheckExport>("IsValidDeptCodeQnt")(name.data(), brand, code, nullptr);
    }
};

// Answers each department-code dialog with the next code, or cancels when none is left;
// message boxes are confirmed.
ScriptedUser::Script Enter(std::vector<std::string> codes)
{
    return [codes, next = size_t{0}](HWND window, const MFP_MODAL_INFO &info) mutable {
        if (info.kind == MFP_MODAL_MESSAGEBOX || next == codes.size()) {
            MfpAutomationPressEscape(window);
            return;
        }
        MfpAutomationReplaceText(GetDlgItem(window, IDC_DEPT_CODE_EDIT), codes[next++].c_str());
        MfpAutomationPressEnter(window);
    };
}

size_t Dialogs(const ScriptedUser &user)
{
    size_t count = 0;
    for (const auto &window : user.Shown()) count += window.kind == MFP_MODAL_DIALOG;
    return count;
}

TEST_F(DeptCodeCheckTest, AnswersOfTheDevice)
{
    const struct {
        const char *name;
        std::string profile;
        std::vector<std::string> entered;
        int result;
        const char *codeAfter;
        Objects asked;
        DWORD error = 0;
    } cases[] = {
        {"registered at once (0 counts)",
         VendorLine(kColumn + ".12345", "2", "0"),
         {},
         1,
         "12345",
         {kColumn + ".12345"}},
        {"-1, then a code the device knows",
         VendorLine(kColumn + ".12345", "2", "-1") + VendorLine(kColumn + ".54321", "2", "7"),
         {"54321"},
         1,
         "54321",
         {kColumn + ".12345", kColumn + ".54321"}},
        {"-1, then Przerwij", VendorLine(kColumn + ".12345", "2", "-1"), {}, 0, "12345", {kColumn + ".12345"}},
        {"-1 twice, then Przerwij",
         VendorLine(kColumn + ".12345", "2", "-1") + VendorLine(kColumn + ".11111", "2", "-1"),
         {"11111"},
         0,
         "11111",
         {kColumn + ".12345", kColumn + ".11111"}},
        // An error status is a failed request: the connection-failure message, then 2.
        {"no such object",
         VendorLine(kColumn + ".99999", "2", "7"),
         {},
         2,
         "12345",
         {kColumn + ".12345"},
         ERROR_NOT_FOUND},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(c.profile);
        ScriptedUser user(Enter(c.entered));
        char code[16] = "12345";
        SetLastError(0xDEAD);
        EXPECT_EQ(Check("Office", code), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_STREQ(code, c.codeAfter) << c.name;
        EXPECT_EQ(AskedObjects(device), c.asked) << c.name;
        EXPECT_EQ(user.Messages(),
                  c.result == 2 ? std::vector<std::string>{kConnectionFailure} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(DeptCodeCheckTest, DeviceThatNeverAnswers)
{
    mfptest::DevSim device(VendorLine(kColumn + ".12345", "2", "7"));
    device.Stop();
    {
        // A code to check: the message, then 2; no dialog.
        ScriptedUser user(Enter({}));
        char code[16] = "12345";
        SetLastError(0xDEAD);
        EXPECT_EQ(Check("Office", code), 2);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
        EXPECT_EQ(user.Messages(), std::vector<std::string>{kConnectionFailure});
        EXPECT_EQ(Dialogs(user), 0u);
        EXPECT_STREQ(code, "12345");
    }
    {
        // No code: every failed request counts as "not registered", for the entered codes too.
        ScriptedUser user(Enter({"22222"}));
        char code[16] = "";
        SetLastError(0xDEAD);
        EXPECT_EQ(Check("Office", code), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
        EXPECT_TRUE(user.Messages().empty());
        EXPECT_EQ(Dialogs(user), 2u);
        EXPECT_STREQ(code, "22222");
    }
}

TEST_F(DeptCodeCheckTest, ACodeTooLongForItsObjectIsNeverSent)
{
    mfptest::DevSim device(VendorLine(kColumn + ".12345", "2", "7"));
    ScriptedUser user(Enter({"12345"}));
    std::vector<char> code(400, '1');
    code.back() = '\0';
    EXPECT_EQ(Check("Office", code.data()), 1);
    EXPECT_STREQ(code.data(), "12345");
    EXPECT_EQ(AskedObjects(device), Objects{kColumn + ".12345"});
    EXPECT_EQ(Dialogs(user), 1u);
}

// A code that is no number is no code of the device: nothing is sent for it and no connection
// failure is shown (the device is up); the dialog asks for another code, and a cancel leaves
// the last error telling why the code was never asked.
TEST_F(DeptCodeCheckTest, ACodeThatIsNoNumberIsNeverSent)
{
    mfptest::DevSim device(VendorLine(kColumn + ".10001", "2", "7"));
    for (const char *text : {"12a", "-5", "10001 ", " 10001", "4294967296", "1.2"}) {
        {
            ScriptedUser user(Enter({}));
            char code[16] = {};
            std::strcpy(code, text);
            SetLastError(0xDEAD);
            EXPECT_EQ(Check("Office", code), 0) << text;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << text;
            EXPECT_STREQ(code, text);
            EXPECT_TRUE(user.Messages().empty()) << text;
            EXPECT_EQ(Dialogs(user), 1u) << text;
        }
        ScriptedUser user(Enter({"10001"}));
        char code[16] = {};
        std::strcpy(code, text);
        SetLastError(0xDEAD);
        EXPECT_EQ(Check("Office", code), 1) << text;
        EXPECT_EQ(GetLastError(), 0u) << text;
        EXPECT_STREQ(code, "10001");
    }
    EXPECT_EQ(AskedObjects(device), Objects(6, kColumn + ".10001"));
}

TEST_F(DeptCodeCheckTest, UnresolvedAddressShowsNothing)
{
    addresstest::AddLocalPrinter("Nowhere", "USB001");
    mfptest::DevSim device(VendorLine(kColumn + ".12345", "2", "7"));
    ScriptedUser user(Enter({}));
    char code[16] = "12345";
    for (const char *printer : {"Nowhere", "No such printer"}) {
        SetLastError(0xDEAD);
        EXPECT_EQ(Check(printer, code), -1) << printer;
        EXPECT_NE(GetLastError(), 0xDEADu) << printer;
    }
    EXPECT_TRUE(user.Shown().empty());
    EXPECT_TRUE(device.RequestLog().empty());
    EXPECT_EQ(Check("Office", nullptr), -1);
}

}  // namespace
