// GetQX4DeviceCfg and GetQX4DeviceCfgEx with their windows, driven headless through the
// platform's automation interface: the progress dialog, the worker's reports, Cancel, and no
// window at all without the dialog option.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "dialog_driver.h"
#include "devsim_fixture.h"
#include "mfpwin.h"
#include "printer_setup.h"

namespace devcfgtest {
namespace {

size_t ThreadCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// The worker's thread is gone once it has ended; the platform reports the end a moment before
// the thread itself is gone, so the count is given that moment.
bool OnlyThisThreadRemains()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ThreadCount() != 1 && std::chrono::steady_clock::now() < deadline) Sleep(10);
    return ThreadCount() == 1;
}

size_t OpenFileCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

using ProgressDialogTest = DialogTest;

TEST_F(ProgressDialogTest, ShownWhileRetrievingAndClosedByTheWorker)
{
    mfptest::DevSim device(FullDevice().Text());
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
    SetLastError(0xDEAD);
    EXPECT_EQ(getConfig_(&record, nullptr), 1);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_TRUE(SameRecord(FullDeviceRecord(), record));
    EXPECT_EQ(driver_.windows, std::vector<std::string>{"dialog VARNAK Lumora Series"});
    EXPECT_EQ(driver_.progressText, "Retrieving Printer Settings . . .");
    EXPECT_EQ(driver_.cancelText, "Cancel");
    EXPECT_TRUE(driver_.defaultFonts);
    EXPECT_TRUE(driver_.hasIcon);
    EXPECT_TRUE(driver_.centred);
}

TEST_F(ProgressDialogTest, CancelReturnsAfterTheWorkerHasEnded)
{
    mfptest::DevSim device(FullDevice().Text(), Private("2.4.1.3.1.1") + " delay 1500\n");
    // A first call sets up what the process keeps for good (the SNMP engine, the window manager).
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
    ASSERT_EQ(getConfig_(&record, nullptr), 1);
    const size_t files = OpenFileCount();
    driver_.pressCancel = true;
    driver_.eventToOpen = "Office";
    record = CallerRecord(15);
    const auto start = std::chrono::steady_clock::now();
    SetLastError(0xDEAD);
    EXPECT_EQ(getConfigEx_(&record, nullptr, 1, nullptr, nullptr), 2);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // The retrieval ran to its end: the record is filled as without the cancel.
    EXPECT_TRUE(SameRecord(FullDeviceRecord(), record));
    ASSERT_NE(driver_.openedEvent, nullptr);
    EXPECT_EQ(WaitForSingleObject(driver_.openedEvent, 0), WAIT_OBJECT_0);
    CloseHandle(driver_.openedEvent);
    EXPECT_TRUE(OnlyThisThreadRemains());
    EXPECT_LE(OpenFileCount(), files);  // none more; fewer when something of the first call closed since
}

TEST_F(ProgressDialogTest, CancelEventNamedAfterAConnection)
{
    mfptest::DevSim device(FullDevice().Text());
    const std::string printer = addresstest::AddConnection("server", "Laser", "IP_127.0.0.1");
    driver_.eventToOpen = "--server-Laser";
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15, printer);
    getConfigEx_(&record, nullptr, 1, nullptr, nullptr);
    ASSERT_NE(driver_.openedEvent, nullptr);
    CloseHandle(driver_.openedEvent);
}

// A device that never answers: with the dialog the progress dialog is the only window and the
// worker's failure report ends it; without it there is no window at all.
TEST_F(ProgressDialogTest, UnreachableDeviceWithAndWithoutTheDialog)
{
    mfptest::DevSim device(FullDevice().Text(), Private("3.7.1.1.2.1.1") + " drop\n");
    const struct {
        int showDialog;
        std::vector<std::string> windows;
    } cases[] = {{1, {"dialog VARNAK Lumora Series"}}, {0, {}}, {5, {}}};
    for (const auto &c : cases) {
        driver_.windows.clear();
        TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
        int latch = 0;
        SetLastError(0xDEAD);
        EXPECT_EQ(getConfigEx_(&record, nullptr, c.showDialog, &latch, nullptr), 0) << c.showDialog;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
        EXPECT_EQ(driver_.windows, c.windows) << c.showDialog;
        TOLSEN_DEVICE_CONFIG expected = CallerRecord(15);
        expected.reachable = 0;
        EXPECT_TRUE(SameRecord(expected, record)) << c.showDialog;
    }
}

// The worker's failure report and the user's Cancel both end the dialog with 1; the failed byte
// tells them apart.
TEST_F(ProgressDialogTest, FailureBeforeCancelIsAFailure)
{
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15, "Nowhere");
    EXPECT_EQ(getConfig_(&record, nullptr), 0);
    EXPECT_EQ(driver_.windows, std::vector<std::string>{"dialog VARNAK Lumora Series"});
}

TEST_F(ProgressDialogTest, LatchTravelsInAndOut)
{
    // A latch already set stops the family check of a share port, so its address is not
    // confirmed and the retrieval fails; the latch comes back as the resolver left it.
    mfptest::DevSim device(FullDevice().Text());
    addresstest::AddLocalPrinter("Shared", "\\\\127.0.0.1\\queue");
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15, "Shared");
    int latch = 1;
    EXPECT_EQ(getConfigEx_(&record, nullptr, 0, &latch, nullptr), 0);
    EXPECT_EQ(latch, 1);
    latch = 0;
    record = CallerRecord(15, "Shared");
    EXPECT_EQ(getConfigEx_(&record, nullptr, 0, &latch, nullptr), 1);
    EXPECT_EQ(latch, 0);
}

}  // namespace
}  // namespace devcfgtest
