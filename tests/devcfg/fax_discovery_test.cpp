// The address search: after an unconfirmed address the user is asked, the driver's
// fax-discovery library (the stand-in built with the tests) looks for the device, and the
// printer keeps the found address as its discovered address.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <unistd.h>

#include "config_fixture.h"
#include "devsim_fixture.h"
#include "dialog_driver.h"
#include "mfpwin.h"
#include "printer_setup.h"

namespace devcfgtest {
namespace {

constexpr const char *kLostPort = "IP_10.7.7.7";  // known kind, no address: result 50
constexpr const char *kQuestion =
    "box VARNAK Lumora Series: The address of your printer could not be located. Would you like to find it?";

// The printers' driver with the stand-in fax-discovery library and a data file listing the
// candidate addresses.
void InstallDriver(const std::string &candidates, bool withLibrary = true)
{
    const std::filesystem::path files = mfptest::BuildDir() / "tests" / "devcfg_driver_files";
    std::filesystem::create_directories(files);
    const std::filesystem::path dataFile = files / ("QVFAX" + std::to_string(getpid()) + ".DAT");
    std::ofstream(dataFile) << "# candidate devices\n" << candidates << "\n";
    addresstest::TestDriver driver;
    driver.dataFile = dataFile.string();
    if (withLibrary) driver.dependentFiles = {(mfptest::BuildDir() / "lib" / "Fennor.dll").string()};
    ASSERT_TRUE(addresstest::InstallDriver(driver)) << GetLastError();
    std::filesystem::remove(dataFile);
}

// The windows shown, in name order: the worker may ask its question before or after the
// progress dialog has come up.
std::vector<std::string> Shown(Driver &driver)
{
    std::lock_guard lock(driver.mutex);
    std::vector<std::string> windows = driver.windows;
    std::sort(windows.begin(), windows.end());
    return windows;
}

std::string PrinterText(const char *valueName)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char *>("Lost"), &printer, nullptr)) return "(no printer)";
    char value[260] = {};
    DWORD type = 0, needed = 0;
    const DWORD status = GetPrinterDataA(printer, const_cast<char *>(valueName), &type, reinterpret_cast<BYTE *>(value),
                                         sizeof value, &needed);
    ClosePrinter(printer);
    return status == ERROR_SUCCESS ? value : "(none)";
}

class FaxDiscoveryTest : public DialogTest {
protected:
    FaxDiscoveryTest() { addresstest::AddLocalPrinter("Lost", kLostPort); }

    int Retrieve(TOLSEN_DEVICE_CONFIG &record, int showDialog, const char *dataFile = "QVFAX")
    {
        return getConfigEx_(&record, nullptr, showDialog, nullptr, const_cast<char *>(dataFile));
    }
};

TEST_F(FaxDiscoveryTest, FoundDeviceIsRetrievedAndKept)
{
    mfptest::DevSim device(FullDevice().Text());
    InstallDriver("10.255.255.1x\n127.0.0.1");
    driver_.answerYes = true;
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15, "Lost");
    SetLastError(0xDEAD);
    EXPECT_EQ(Retrieve(record, 1), 1);
    EXPECT_EQ(GetLastError(), 0u);
    TOLSEN_DEVICE_CONFIG expected = FullDeviceRecord();
    std::memcpy(expected.printerName, record.printerName, sizeof expected.printerName);
    EXPECT_STREQ(record.printerName, "Lost");
    EXPECT_TRUE(SameRecord(expected, record));
    EXPECT_EQ(Shown(driver_), (std::vector<std::string>{kQuestion, "dialog VARNAK Lumora Series"}));
    EXPECT_EQ(driver_.boxType, static_cast<UINT>(MB_YESNO | MB_TOPMOST));
    EXPECT_EQ(PrinterText("Discovered IP"), "127.0.0.1");
    EXPECT_EQ(PrinterText("Original Port"), kLostPort);
}

// Every road that ends without a search result: the record keeps the caller's values (the
// reachable flag set) and the printer keeps no discovered address.
TEST_F(FaxDiscoveryTest, SearchThatEndsWithoutAnAddress)
{
    mfptest::DevSim device(FullDevice().Text());
    const struct {
        const char *name;
        const char *candidates;
        bool withLibrary;
        bool answerYes;
        int showDialog;
        const char *dataFile;
        DWORD error;
        std::vector<std::string> windows;
    } cases[] = {
        {"user declines",
         "127.0.0.1",
         true,
         false,
         1,
         "QVFAX",
         ERROR_CANCELLED,
         {kQuestion, "dialog VARNAK Lumora Series"}},
        {"no device answers",
         "127.0.0.2",
         true,
         true,
         1,
         "QVFAX",
         ERROR_CANCELLED,
         {kQuestion, "dialog VARNAK Lumora Series"}},
        {"no library among the driver's files",
         "127.0.0.1",
         false,
         true,
         1,
         "QVFAX",
         ERROR_CANCELLED,
         {kQuestion, "dialog VARNAK Lumora Series"}},
        {"no data file name",
         "127.0.0.1",
         true,
         true,
         1,
         nullptr,
         ERROR_CANCELLED,
         {kQuestion, "dialog VARNAK Lumora Series"}},
        {"data file not among the driver's files",
         "127.0.0.1",
         true,
         true,
         1,
         "NOSUCH.DAT",
         ERROR_CANCELLED,
         {kQuestion, "dialog VARNAK Lumora Series"}},
        {"no dialog, no question", "127.0.0.1", true, true, 0, "QVFAX", ERROR_HOST_UNREACHABLE, {}},
    };
    for (const auto &c : cases) {
        InstallDriver(c.candidates, c.withLibrary);
        driver_.windows.clear();
        driver_.answerYes = c.answerYes;
        TOLSEN_DEVICE_CONFIG record = CallerRecord(15, "Lost");
        SetLastError(0xDEAD);
        EXPECT_EQ(Retrieve(record, c.showDialog, c.dataFile), 0) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_EQ(Shown(driver_), c.windows) << c.name;
        TOLSEN_DEVICE_CONFIG expected = CallerRecord(15, "Lost");
        expected.reachable = 1;
        EXPECT_TRUE(SameRecord(expected, record)) << c.name;
        EXPECT_EQ(PrinterText("Discovered IP"), "(none)") << c.name;
    }
}

// A connection whose port falls to the print server check gets no search offer.
TEST_F(FaxDiscoveryTest, ServerCheckPortGetsNoOffer)
{
    InstallDriver("127.0.0.1");
    driver_.answerYes = true;
    const std::string printer = addresstest::AddConnection("nosuchserver.invalid", "queue", "NOSUCHPORT.invalid");
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15, printer);
    EXPECT_EQ(Retrieve(record, 1), 0);
    EXPECT_EQ(driver_.windows, std::vector<std::string>{"dialog VARNAK Lumora Series"});
}

}  // namespace
}  // namespace devcfgtest
