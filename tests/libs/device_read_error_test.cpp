// Every device question of libmirvale.so keeps its documented return value and tells by the
// thread's last error whether that value is the device's answer or stands in for a failed read:
// objects the device drops, answers with an error status, objects it lacks, a device that stops
// answering, and printers without a device.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "printer_setup.h"

using namespace libstest;

namespace {

const std::string kF = "2.3.50.1.2.4.1.11.1.1";
const std::string kDeptFirst = "2.3.50.1.3.21.3.1.10.1.1";
const std::string kDeptSecond = "2.3.50.1.3.21.3.1.9.1.1";
const std::string kDeptThird = "2.3.50.1.3.4.1.1.4.1.9124.0";
const std::string kUserAccount = "2.3.50.1.3.21.7.1.2.1.1";
const std::string kConfirm = "2.3.50.1.3.4.1.1.4.1.3847.0";
const std::string kBlackFree = "2.3.50.1.2.4.1.39.1.1";
const std::string kPrivPassword = "2.3.50.1.2.4.1.49.1.1";

// A device of the single-object feature group whose every policy is on.
const std::string kDevice = SysObjectIdLine("2.3.14.1") + VendorLine(kF, "2", "3") + VendorLine(kDeptFirst, "2", "3") +
                            VendorLine(kDeptSecond, "2", "3") + VendorLine(kDeptThird, "4", "1") +
                            VendorLine(kUserAccount, "2", "3") + VendorLine(kConfirm, "4", "1") +
                            VendorLine(kBlackFree, "2", "3") + VendorLine(kPrivPassword, "2", "4");

std::string ErrorLine(const std::string &suffix, const std::string &status)
{
    return mfpaddress::VendorOid(suffix) + " error " + status + "\n";
}

// The export's answer as text ("1", "ftmt", ...) and the last error it left over a marker.
struct Outcome {
    std::string value;
    DWORD lastError;
};

Outcome Call(const Mirvale &mirvale, const std::string &exportName, const std::string &printer)
{
    SetLastError(0xDEAD);
    std::string value = exportName == "AbvPrinterCheck" ? mirvale.Features(printer)
                                                        : std::to_string(mirvale.Ask(exportName.c_str(), printer));
    return {value, GetLastError()};
}

class DeviceReadErrorTest : public DeviceTest {};

TEST_F(DeviceReadErrorTest, AnsweredQuestionsClearTheLastError)
{
    mfptest::DevSim device(kDevice);
    const struct {
        const char *exportName;
        const char *value;
    } cases[] = {
        {"GetMFPModel", "1"},
        {"AbvPrinterCheck", "ftmt"},
        {"IsDeptCodeEnforced", "1"},
        {"IsUserAccountenforced", "1"},
        {"IsConfirmDialogEnforced", "1"},
        {"IsBlackFreeModeEnabled", "1"},
        {"IsPrivPasswordEncryptEnabled", "1"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Call(mirvale_, c.exportName, "Office");
        EXPECT_EQ(outcome.value, c.value) << c.exportName;
        EXPECT_EQ(outcome.lastError, 0u) << c.exportName;
    }
}

// Each fault touches the one object the question needs; the value stays what the export always
// returned, and the last error tells it was not the device's.
TEST_F(DeviceReadErrorTest, FailedReadsSetTheLastError)
{
    const struct {
        const char *exportName;
        std::string faults;
        const char *value;
        DWORD lastError;
    } cases[] = {
        {"IsConfirmDialogEnforced", DropLine(kConfirm), "0", ERROR_TIMEOUT},
        {"IsConfirmDialogEnforced", ErrorLine(kConfirm, "18"), "0", ERROR_BAD_NET_RESP},
        {"IsConfirmDialogEnforced", ErrorLine(kConfirm, "noSuchName"), "0", ERROR_NOT_FOUND},
        {"IsBlackFreeModeEnabled", ErrorLine(kBlackFree, "genErr"), "0", ERROR_BAD_NET_RESP},
        {"IsPrivPasswordEncryptEnabled", ErrorLine(kPrivPassword, "noSuchName"), "0", ERROR_NOT_FOUND},
        {"IsDeptCodeEnforced", ErrorLine(kDeptFirst, "noSuchName"), "0", ERROR_NOT_FOUND},
        {"IsDeptCodeEnforced", ErrorLine(kDeptThird, "5"), "0", ERROR_BAD_NET_RESP},
        {"IsUserAccountenforced", ErrorLine(kUserAccount, "18"), "0", ERROR_BAD_NET_RESP},
        {"IsUserAccountenforced", DropLine(kUserAccount), "-5", ERROR_TIMEOUT},
        // A feature the device does not answer reads as on.
        {"AbvPrinterCheck", ErrorLine(kF, "noSuchName"), "ftmt", ERROR_NOT_FOUND},
        {"GetMFPModel", std::string(kSysObjectId) + " error 18\n", "0", ERROR_BAD_NET_RESP},
        // A device that stops answering after the first request.
        {"IsDeptCodeEnforced", "stop-after 1\n", "0", ERROR_TIMEOUT},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(kDevice, c.faults);
        const Outcome outcome = Call(mirvale_, c.exportName, "Office");
        EXPECT_EQ(outcome.value, c.value) << c.exportName << " " << c.faults;
        EXPECT_EQ(outcome.lastError, c.lastError) << c.exportName << " " << c.faults;
    }
}

TEST_F(DeviceReadErrorTest, PrintersWithoutADeviceSetTheLastError)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(kDevice);
    const struct {
        const char *exportName;
        const char *printer;
        const char *value;
        DWORD lastError;
    } cases[] = {
        {"GetMFPModel", "No such printer", "0", ERROR_INVALID_PRINTER_NAME},
        {"AbvPrinterCheck", "No such printer", "ftmt", ERROR_INVALID_PRINTER_NAME},
        {"IsConfirmDialogEnforced", "No such printer", "-1", ERROR_INVALID_PRINTER_NAME},
        {"GetMFPModel", "Usb", "0", ERROR_HOST_UNREACHABLE},
        {"IsDeptCodeEnforced", "Usb", "-1", ERROR_HOST_UNREACHABLE},
        // Goes on to an empty target; what comes back is not the device's answer.
        {"IsUserAccountenforced", "Usb", "0", ERROR_HOST_UNREACHABLE},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Call(mirvale_, c.exportName, c.printer);
        EXPECT_EQ(outcome.value, c.value) << c.exportName << " " << c.printer;
        EXPECT_EQ(outcome.lastError, c.lastError) << c.exportName << " " << c.printer;
    }
}

// On a root whose registry store is damaged the questions fail as for an unreadable printer, and
// the last error names the store's damage.
TEST_F(DeviceReadErrorTest, DamagedStoreIsTheLastError)
{
    mfptest::DevSim device(kDevice);
    mfptest::TempRoot damaged;
    std::ofstream(damaged.Path() / "registry.db") << std::string(8192, 'x');
    const struct {
        const char *exportName;
        const char *value;
    } cases[] = {
        {"GetMFPModel", "0"},
        {"AbvPrinterCheck", "ftmt"},
        {"IsConfirmDialogEnforced", "-1"},
        {"IsUserAccountenforced", "0"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Call(mirvale_, c.exportName, "Office");
        EXPECT_EQ(outcome.value, c.value) << c.exportName;
        EXPECT_EQ(outcome.lastError, static_cast<DWORD>(ERROR_BADDB)) << c.exportName;
    }
    EXPECT_TRUE(device.RequestLog().empty());
}

}  // namespace
