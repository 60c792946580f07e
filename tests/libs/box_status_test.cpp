// GetBoxStatus(Ex) against the simulated device: the box-access row for no password and setting
// 9983, the failures that read as 1, the last error, and the handle rule on Windows 9x.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "box_fixture.h"
#include "printer_setup.h"

using namespace libstest;
using Objects = std::vector<std::string>;

namespace {

class BoxStatusTest : public BoxTest {};

const std::string kNoPasswordRow = kBoxAccessColumn + ".1.100001";

TEST_F(BoxStatusTest, AccessRowAndSetting)
{
    const struct {
        const char *bitmap;  // empty: no row
        std::string setting;
        int result;
        bool lastErrorSet;
    } cases[] = {
        {"80", VendorLine(kBoxSetting, "4", "2"), 1, false},
        {"7f", VendorLine(kBoxSetting, "4", "2"), 0, false},
        {"80", VendorLine(kBoxSetting, "4", "1"), 0, false},
        {"ff00", VendorLine(kBoxSetting, "4", "1 "), 1, false},
        {"ff", VendorLine(kBoxSetting, "4", "10"), 1, false},
        // A setting that is not an octet string is not the text "1", and a failed read.
        {"80", VendorLine(kBoxSetting, "2", "1"), 1, true},
        // No setting at all: that request failed.
        {"80", "", 1, true},
        {"00", "", 0, true},
        // No access row: the request fails, and the IPX session (the other one) is unusable.
        {"", VendorLine(kBoxSetting, "4", "1"), 1, true},
    };
    for (const auto &c : cases) {
        const std::string access = *c.bitmap ? BoxAccessLine(100001, c.bitmap) : "";
        mfptest::DevSim device(access + c.setting);
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxStatusEx("Office"), c.result) << c.bitmap << " " << c.setting;
        if (c.lastErrorSet) {
            EXPECT_NE(GetLastError(), 0u) << c.bitmap << " " << c.setting;
            EXPECT_NE(GetLastError(), 0xDEADu) << c.bitmap << " " << c.setting;
        } else {
            EXPECT_EQ(GetLastError(), 0u) << c.bitmap << " " << c.setting;
        }
        EXPECT_EQ(AskedObjects(device), (Objects{kNoPasswordRow, kBoxSetting}));
        EXPECT_EQ(mirvale_.Ask("GetBoxStatus", "Office"), c.result);
    }
}

// An access row answered with a value that is no octet string is a failed read: the result
// stays as for a failed request (0, its bits read as zero), and the last error says the answer
// did not fit.
TEST_F(BoxStatusTest, AccessRowOfAnotherTypeIsAFailedRead)
{
    const struct {
        const char *type;
        const char *value;
    } cases[] = {{"5", ""}, {"6", "1.3.6.1.4"}, {"2", "128"}};
    for (const auto &c : cases) {
        mfptest::DevSim device(VendorLine(kNoPasswordRow, c.type, c.value) + VendorLine(kBoxSetting, "4", "2"));
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxStatusEx("Office"), 0) << c.type;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.type;
    }
}

// Neither request is answered: 1, and the timeout as last error. No timeout is set, so the
// layer's default applies: an answer after 2.5 s comes too late here (1 s and one retry), but in time for the box
// list's 3 seconds.
TEST_F(BoxStatusTest, SilentOrSlowDevice)
{
    mfptest::DevSim silent(BoxAccessLine(100001, "00") + VendorLine(kBoxSetting, "4", "1"), "stop-after 0\n");
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxStatusEx("Office"), 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    silent.Stop();

    mfptest::DevSim slow(BoxAccessLine(100001, "00") + VendorLine(kBoxSetting, "4", "2") +
                             BoxTableLines({{0, u"A"}, {1, u"B"}}),
                         FaultLine(kNoPasswordRow, "delay 2500") + FaultLine(kBoxNumberColumn, "delay 2500"));
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxStatusEx("Office"), 1) << "the access row came too late (answered in time it gives 0)";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    MIRVALE_BOX_ENTRY *list = nullptr;
    EXPECT_EQ(GetBoxInfo("Office", &list), 1);
    TakeList(list);
}

TEST_F(BoxStatusTest, UnreadablePrinterOrAddress)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(BoxAccessLine(100001, "00"));
    const struct {
        const char *printer;
        DWORD error;
    } cases[] = {{"No such printer", ERROR_INVALID_PRINTER_NAME}, {"Usb", 1232}};
    for (const auto &c : cases) {
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxStatusEx(c.printer), 1) << c.printer;
        EXPECT_EQ(GetLastError(), c.error) << c.printer;
    }
    EXPECT_TRUE(device.RequestLog().empty());
}

// On Windows 9x the caller's handle is dropped and the printer opened by name.
TEST_F(BoxStatusTest, HandleDroppedOnWindowsNineX)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(BoxAccessLine(100001, "00") + VendorLine(kBoxSetting, "4", "2"));
    HANDLE other = nullptr;
    char name[] = "Usb";
    ASSERT_TRUE(OpenPrinterA(name, &other, nullptr));
    EXPECT_EQ(GetBoxStatusEx("Office", other), 1) << "the other printer's address cannot be resolved";
    setenv("MFP_WINVER", "9x:4.90", 1);
    EXPECT_EQ(GetBoxStatusEx("Office", other), 0);
    EXPECT_TRUE(ClosePrinter(other));
}

}  // namespace
