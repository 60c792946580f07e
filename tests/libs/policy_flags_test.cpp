// The five policy flag exports through libmirvale.so against the simulated device: the gates of
// the department-code question, whole-string value tests, the failure values, the handle rule on
// Windows 9x and the caller's handle left open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "printer_setup.h"

using namespace libstest;
using Objects = std::vector<std::string>;

namespace {

class PolicyFlagsTest : public DeviceTest {};

// The department-code question reads these three objects in turn. The first two must each be 3 and
// the third must be 1 for the answer to be 1.
const std::string kDeptFirst = "2.3.50.1.3.21.3.1.10.1.1";
const std::string kDeptSecond = "2.3.50.1.3.21.3.1.9.1.1";
const std::string kDeptThird = "2.3.50.1.3.4.1.1.4.1.9124.0";
const std::string kUserAccount = "2.3.50.1.3.21.7.1.2.1.1";
const std::string kConfirm = "2.3.50.1.3.4.1.1.4.1.3847.0";
const std::string kBlackFree = "2.3.50.1.2.4.1.39.1.1";
const std::string kPrivPassword = "2.3.50.1.2.4.1.49.1.1";

// The five policy exports, all called below with a caller handle of the right printer.
const char *kFlagExports[] = {"IsDeptCodeEnforced", "IsUserAccountenforced", "IsConfirmDialogEnforced",
                              "IsBlackFreeModeEnabled", "IsPrivPasswordEncryptEnabled"};

TEST_F(PolicyFlagsTest, DepartmentCodeGates)
{
    // Asking stops at the first gate that fails. If the first is not 3, only it is asked. If the
    // second is 2 or missing, the third is never asked. A missing third object is asked but gives
    // 0.
    const struct {
        std::string profile;
        int result;
        Objects asked;
    } cases[] = {
        {VendorLine(kDeptFirst, "2", "3") + VendorLine(kDeptSecond, "2", "3") + VendorLine(kDeptThird, "4", "1"),
         1,
         {kDeptFirst, kDeptSecond, kDeptThird}},
        {VendorLine(kDeptFirst, "2", "3") + VendorLine(kDeptSecond, "2", "3") + VendorLine(kDeptThird, "4", "0"),
         0,
         {kDeptFirst, kDeptSecond, kDeptThird}},
        {VendorLine(kDeptFirst, "2", "3") + VendorLine(kDeptSecond, "2", "2") + VendorLine(kDeptThird, "4", "1"),
         0,
         {kDeptFirst, kDeptSecond}},
        {VendorLine(kDeptFirst, "2", "2") + VendorLine(kDeptSecond, "2", "3") + VendorLine(kDeptThird, "4", "1"),
         0,
         {kDeptFirst}},
        {VendorLine(kDeptSecond, "2", "3") + VendorLine(kDeptThird, "4", "1"), 0, {kDeptFirst}},
        {VendorLine(kDeptFirst, "2", "3") + VendorLine(kDeptThird, "4", "1"), 0, {kDeptFirst, kDeptSecond}},
        {VendorLine(kDeptFirst, "2", "3") + VendorLine(kDeptSecond, "2", "3"),
         0,
         {kDeptFirst, kDeptSecond, kDeptThird}},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(c.profile);
        EXPECT_EQ(mirvale_.Ask("IsDeptCodeEnforced", "Office"), c.result) << c.profile;
        // AskedObjects compares the exact sequence, so an extra or reordered request fails the
        // case.
        EXPECT_EQ(AskedObjects(device), c.asked) << c.profile;
    }
}

TEST_F(PolicyFlagsTest, OnlyTheWholeOnValueCounts)
{
    // The answer is 1 only when the whole value matches, e.g. "3" for user accounts or "4" for
    // private-password encryption. Trailing or leading spaces, extra digits, a leading zero or an
    // empty string all give 0.
    const struct {
        const char *exportName;
        std::string object;
        const char *type;
        const char *value;
        int result;
    } cases[] = {
        {"IsUserAccountenforced", kUserAccount, "2", "3", 1},
        {"IsUserAccountenforced", kUserAccount, "4", "3 ", 0},
        {"IsUserAccountenforced", kUserAccount, "2", "30", 0},
        {"IsUserAccountenforced", kUserAccount, "2", "2", 0},
        {"IsConfirmDialogEnforced", kConfirm, "4", "1", 1},
        {"IsConfirmDialogEnforced", kConfirm, "4", "01", 0},
        {"IsConfirmDialogEnforced", kConfirm, "4", "", 0},
        {"IsBlackFreeModeEnabled", kBlackFree, "2", "3", 1},
        {"IsBlackFreeModeEnabled", kBlackFree, "4", " 3", 0},
        {"IsBlackFreeModeEnabled", kBlackFree, "2", "2", 0},
        {"IsPrivPasswordEncryptEnabled", kPrivPassword, "2", "4", 1},
        {"IsPrivPasswordEncryptEnabled", kPrivPassword, "2", "3", 0},
        {"IsPrivPasswordEncryptEnabled", kPrivPassword, "2", "40", 0},
    };
    for (const auto &c : cases) {
        // The profile holds only the object under test, and the check after the call requires that
        // object, and only it, to have been asked.
        mfptest::DevSim device(VendorLine(c.object, c.type, c.value));
        EXPECT_EQ(mirvale_.Ask(c.exportName, "Office"), c.result) << c.exportName << " '" << c.value << "'";
        EXPECT_EQ(AskedObjects(device), Objects{c.object}) << c.exportName;
    }
}

TEST_F(PolicyFlagsTest, UnreadablePrinterOrAddressSendsNothing)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    // The device would answer the confirm question with 1, so any request that got through would
    // show up in its log.
    mfptest::DevSim device(VendorLine(kConfirm, "4", "1"));
    const struct {
        const char *exportName;
        int result;
    } cases[] = {
        {"IsDeptCodeEnforced", -1},
        {"IsConfirmDialogEnforced", -1},
        {"IsBlackFreeModeEnabled", -1},
        {"IsPrivPasswordEncryptEnabled", -1},
        // Goes on with the empty address; that request cannot reach the device.
        {"IsUserAccountenforced", 0},
    };
    // An unknown printer and a printer without an address give the same result for each export.
    for (const auto &c : cases)
        for (const char *printer : {"No such printer", "Usb"})
            EXPECT_EQ(mirvale_.Ask(c.exportName, printer), c.result) << c.exportName << " " << printer;
    EXPECT_TRUE(device.RequestLog().empty());
}

TEST_F(PolicyFlagsTest, SilentDeviceIsOffButTimeoutIsReportedForUserAccounts)
{
    // The second argument lists faults: with DropLine, the device never answers those two objects.
    mfptest::DevSim device(VendorLine(kUserAccount, "2", "3") + VendorLine(kConfirm, "4", "1"),
                           DropLine(kUserAccount) + DropLine(kConfirm));
    EXPECT_EQ(mirvale_.Ask("IsConfirmDialogEnforced", "Office"), 0);
    // A timeout gives the confirm question plain 0, while the user-account question reports -5.
    EXPECT_EQ(mirvale_.Ask("IsUserAccountenforced", "Office"), -5);
}

// On the Windows 9x family the questions that drop the caller's handle open the printer by name;
// GetMFPModel keeps it. The handle given is another printer's, whose address cannot be resolved.
TEST_F(PolicyFlagsTest, WindowsNineXHandleRule)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    // The device answers family 16 and confirm-dialog 1, so a question that reaches it by "Office"
    // gets those answers.
    mfptest::DevSim device(SysObjectIdLine("2.3.16.1") + VendorLine(kConfirm, "4", "1"));
    const struct {
        const char *winver;
        const char *exportName;
        int result;
    } cases[] = {
        {"9x:4.10", "IsConfirmDialogEnforced", 1},
        {"9x:4.0", "IsConfirmDialogEnforced", 1},
        {"9x:4.90", "IsConfirmDialogEnforced", 1},
        {"nt:10.0", "IsConfirmDialogEnforced", -1},
        {"9x:4.10", "GetMFPModel", 0},
        {"nt:10.0", "GetMFPModel", 0},
    };
    for (const auto &c : cases) {
        // MFP_WINVER chooses the Windows family and version the platform reports; setenv
        // overwrites the value on each case.
        setenv("MFP_WINVER", c.winver, 1);
        HANDLE other = nullptr;
        // OpenPrinterA takes a non-const name, hence the writable array.
        char name[] = "Usb";
        ASSERT_TRUE(OpenPrinterA(name, &other, nullptr));
        // On 9x the confirm question ignores the "Usb" handle and opens "Office" by name, so the
        // device answers 1. On NT it uses the "Usb" handle, whose address cannot be resolved, so
        // the result is -1. GetMFPModel uses the handle on both families and gives 0.
        EXPECT_EQ(mirvale_.Ask(c.exportName, "Office", other), c.result) << c.winver << " " << c.exportName;
        // The caller's handle is left open.
        DWORD needed = 0;
        // With no buffer, GetPrinterA only reports the size it needs. A non-zero size shows the
        // handle still works after the export returned.
        GetPrinterA(other, 2, nullptr, 0, &needed);
        EXPECT_GT(needed, 0u) << c.winver << " " << c.exportName;
        EXPECT_TRUE(ClosePrinter(other));
    }
    // Without the 9x rule, a caller's handle of the right printer is used.
    unsetenv("MFP_WINVER");
    HANDLE office = nullptr;
    char name[] = "Office";
    ASSERT_TRUE(OpenPrinterA(name, &office, nullptr));
    // With Office's own handle, the model of family 16 comes back as 1.
    EXPECT_EQ(mirvale_.Ask("GetMFPModel", "Office", office), 1);
    // Any value of 0 or above is accepted, because the device holds only the confirm object; the
    // point is that no export reports a failure.
    for (const char *exportName : kFlagExports) EXPECT_GE(mirvale_.Ask(exportName, "Office", office), 0) << exportName;
    EXPECT_TRUE(ClosePrinter(office));
}

}  // namespace
