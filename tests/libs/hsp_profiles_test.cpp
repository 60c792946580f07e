// GetHSPStatus/GetHSPStatusEx and GetAdvancedProfileStrings through libmirvale.so against the
// simulated device: the HSP value and its failure results, the profile table with several rows,
// none and cut short, long texts in their slots and the settings with their defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "mirvale.h"
#include "printer_setup.h"

using namespace libstest;
using Objects = std::vector<std::string>;

namespace {

using HspExport = int (*)(char *, char *, HANDLE, int *);
using ProfilesExport = int (*)(int *, char *, char *, char *, HANDLE);

// Object of the HSP value; every GetHSPStatusEx case expects exactly this one request.
const std::string kHsp = "2.3.50.1.2.4.1.45.1.1";

class HspStatusTest : public DeviceTest {
protected:
    // Passes null for both the handle and the last pointer, so the library has to resolve "Office"
    // by name each time.
    int Hsp()
    {
        char printer[] = "Office";
        char brand[] = "0";
        return mirvale_.Library().Find<HspExport>("GetHSPStatusEx")(printer, brand, nullptr, nullptr);
    }
};

TEST_F(HspStatusTest, ValueOfTheDevice)
{
    // A value that is no integer is a failed read: off, with the last error telling so.
    const struct {
        const char *type;
        const char *value;
        int result;
        DWORD lastError;
    } cases[] = {{"2", "1", 1, 0},
                 {"2", "7", 1, 0},
                 {"2", "-3", 1, 0},
                 {"2", "0", 0, 0},
                 {"4", "on", 0, ERROR_INVALID_DATA},
                 {"5", "", 0, ERROR_INVALID_DATA},
                 {"70", "5", 0, ERROR_INVALID_DATA},
                 {"6", "1.3.6.1", 0, ERROR_INVALID_DATA}};
    // Type "2" values map nonzero (even -3) to 1 and zero to 0, with last error 0. Every other
    // type listed gives 0 with ERROR_INVALID_DATA.
    for (const auto &c : cases) {
        // A new simulated device per case keeps each request log to that case's requests.
        mfptest::DevSim device(VendorLine(kHsp, c.type, c.value));
        SetLastError(0xDEAD);
        EXPECT_EQ(Hsp(), c.result) << c.value;
        EXPECT_EQ(GetLastError(), c.lastError) << c.type << " " << c.value;
        EXPECT_EQ(AskedObjects(device), Objects{kHsp}) << c.value;
    }
    // The plain export is the Ex export without a latch.
    mfptest::DevSim device(VendorLine(kHsp, "2", "1"));
    EXPECT_EQ(mirvale_.Ask("GetHSPStatus", "Office"), 1);
}

TEST_F(HspStatusTest, UnansweredRequestIsOff)
{
    // An empty table plus a drop line leaves the request unanswered, so the read ends in
    // ERROR_TIMEOUT.
    mfptest::DevSim device("", DropLine(kHsp));
    SetLastError(0xDEAD);
    EXPECT_EQ(Hsp(), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
}

TEST_F(HspStatusTest, NoAddressCountsAsOn)
{
    // The device would answer 0, yet the result is 1. A USB-port printer has no address, so the
    // device is never asked, and an unknown printer also gives 1, with its own last error. The
    // empty request log confirms that neither call reached the device.
    mfptest::DevSim device(VendorLine(kHsp, "2", "0"));
    addresstest::AddLocalPrinter("Office", "USB001");
    SetLastError(0xDEAD);
    EXPECT_EQ(Hsp(), 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOST_UNREACHABLE));
    SetLastError(0xDEAD);
    EXPECT_EQ(mirvale_.Ask("GetHSPStatus", "Nowhere"), 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_TRUE(device.RequestLog().empty());
}

// The profile table's object of column and row.
std::string Cell(int column, int row)
{
    // Example: Cell(2, 3) is "2.3.50.1.3.30.1.1.2.1.3". In these tests columns 2 to 4 hold the
    // three text lists and column 5 the settings.
    return "2.3.50.1.3.30.1.1." + std::to_string(column) + ".1." + std::to_string(row);
}

// result starts at -1 and texts at 'x', so a slot or result the library never wrote stands out
// against the zeros and defaults the tests expect.
struct ProfileResult {
    int result = -1;
    int settings[MIRVALE_PROFILE_SETTINGS];
    std::vector<char> texts = std::vector<char>(MIRVALE_PROFILE_TEXT_SIZE, 'x');

    // Slot of a list (1 to 3) as its 256 bytes.
    std::string Slot(int list, int slot) const
    {
        // Each list spans its row count plus two slots, slot 0 and one past the last row. So list
        // 2 begins after (MIRVALE_PROFILE_LIST1_ROWS + 2) slots and list 3 after list 2's span as
        // well. Slot(2, 1) starts at (MIRVALE_PROFILE_LIST1_ROWS + 3) * MIRVALE_PROFILE_SLOT_SIZE.
        size_t offset = 0;
        if (list >= 2) offset += (MIRVALE_PROFILE_LIST1_ROWS + 2) * MIRVALE_PROFILE_SLOT_SIZE;
        if (list >= 3) offset += (MIRVALE_PROFILE_LIST2_ROWS + 2) * MIRVALE_PROFILE_SLOT_SIZE;
        return std::string(texts.data() + offset + slot * MIRVALE_PROFILE_SLOT_SIZE, MIRVALE_PROFILE_SLOT_SIZE);
    }
    std::vector<int> Settings() const { return {settings, settings + MIRVALE_PROFILE_SETTINGS}; }
};

std::string Padded(const std::string &text)
{
    // Only for texts no longer than a slot; the padding length is computed unsigned.
    return text + std::string(MIRVALE_PROFILE_SLOT_SIZE - text.size(), '\0');
}
const std::string kEmptySlot(MIRVALE_PROFILE_SLOT_SIZE, '\0');

class AdvancedProfilesTest : public DeviceTest {
protected:
    ProfileResult Read(const char *printerName = "Office")
    {
        ProfileResult read;
        // 99 in every setting shows which entries the library wrote, including its defaults.
        std::fill(std::begin(read.settings), std::end(read.settings), 99);
        char brand[] = "0";
        // The export takes a non-const char pointer for the printer name, hence the const_cast.
        read.result = mirvale_.Library().Find<ProfilesExport>("GetAdvancedProfileStrings")(
            read.settings, read.texts.data(), const_cast<char *>(printerName), brand, nullptr);
        return read;
    }
};

TEST_F(AdvancedProfilesTest, TableOfSeveralRows)
{
    // A 300-byte text, longer than a slot, checks that it is cut to the slot's size with no
    // terminator.
    const std::string longText(300, 'L');
    std::string profile = VendorLine(Cell(2, 1), "4", "first") + VendorLine(Cell(2, 2), "4", "second") +
                          VendorLine(Cell(2, 3), "4", longText) + VendorLine(Cell(3, 1), "4", "only") +
                          VendorLine(Cell(5, 1), "2", "4") + VendorLine(Cell(5, 2), "2", "5") +
                          VendorLine(Cell(5, 3), "2", "-1") + VendorLine(Cell(5, 4), "2", "0");
    // Sixty-four rows in column 4 fill list 3: row 64 lands in slot 64, and row 65 is neither
    // stored nor asked for.
    for (int row = 1; row <= 64; ++row) profile += VendorLine(Cell(4, row), "4", "r" + std::to_string(row));
    mfptest::DevSim device(profile);
    SetLastError(0xDEAD);
    const ProfileResult read = Read();
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(read.Slot(1, 1), Padded("first"));
    EXPECT_EQ(read.Slot(1, 2), Padded("second"));
    EXPECT_EQ(read.Slot(1, 3), std::string(256, 'L'));  // cut, no terminator
    EXPECT_EQ(read.Slot(1, 4), kEmptySlot);
    EXPECT_EQ(read.Slot(2, 1), Padded("only"));
    EXPECT_EQ(read.Slot(3, 64), Padded("r64"));
    for (int list : {1, 2, 3}) EXPECT_EQ(read.Slot(list, 0), kEmptySlot) << list;
    EXPECT_EQ(read.Slot(1, 17), kEmptySlot);
    EXPECT_EQ(read.Slot(3, 65), kEmptySlot);
    // As the expected vectors show, setting rows 1, 3 and 4 land in entries 0, 2 and 4 as they
    // are. Row 2 lands one higher, so 5 becomes 6. Entry 3 keeps its default of 1.
    EXPECT_EQ(read.Settings(), (std::vector<int>{4, 6, -1, 1, 0}));

    // Each list is asked up to its first missing row; the settings all four.
    Objects expected = {Cell(2, 1), Cell(2, 2), Cell(2, 3), Cell(2, 4), Cell(3, 1), Cell(3, 2)};
    for (int row = 1; row <= 64; ++row) expected.push_back(Cell(4, row));
    for (int row = 1; row <= 4; ++row) expected.push_back(Cell(5, row));
    EXPECT_EQ(AskedObjects(device), expected);
}

TEST_F(AdvancedProfilesTest, EmptyTableLeavesDefaults)
{
    // An empty device still gives result 1, but with ERROR_NOT_FOUND. The 'x' fill must be cleared
    // to zeros and the settings set to their defaults.
    mfptest::DevSim device("");
    SetLastError(0xDEAD);
    const ProfileResult read = Read();
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
    EXPECT_EQ(std::string(read.texts.begin(), read.texts.end()), std::string(MIRVALE_PROFILE_TEXT_SIZE, '\0'));
    EXPECT_EQ(read.Settings(), (std::vector<int>{0, 1, 0, 1, 1}));
    EXPECT_EQ(AskedObjects(device),
              (Objects{Cell(2, 1), Cell(3, 1), Cell(4, 1), Cell(5, 1), Cell(5, 2), Cell(5, 3), Cell(5, 4)}));
}

TEST_F(AdvancedProfilesTest, TableCutShortByASilentRow)
{
    // Row 2 of the first list never answers: that list ends, the others are still read, and a
    // silent setting does not keep the next one from being asked.
    mfptest::DevSim device(VendorLine(Cell(2, 1), "4", "a") + VendorLine(Cell(2, 3), "4", "c") +
                               VendorLine(Cell(3, 1), "4", "b") + VendorLine(Cell(5, 2), "2", "2") +
                               VendorLine(Cell(5, 4), "2", "3"),
                           DropLine(Cell(2, 2)) + DropLine(Cell(5, 3)));
    const ProfileResult read = Read();
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.Slot(1, 1), Padded("a"));
    // Row 3 holds "c" on the device, but the silent row 2 ended list 1 first, so the slot stays
    // empty.
    EXPECT_EQ(read.Slot(1, 3), kEmptySlot);
    EXPECT_EQ(read.Slot(2, 1), Padded("b"));
    // Setting row 3 is silent, so entry 2 keeps its default 0, while row 4 is still read: 3 in the
    // last entry.
    EXPECT_EQ(read.Settings(), (std::vector<int>{0, 3, 0, 1, 3}));
}

// A device that has not answered yet, or has just missed a request, is silent after a timeout:
// the rest of the table is not asked (each request's retry is one more line in the log).
TEST_F(AdvancedProfilesTest, SilentDeviceIsNotAskedFurther)
{
    const std::string table = VendorLine(Cell(2, 1), "4", "a") + VendorLine(Cell(2, 2), "4", "b") +
                              VendorLine(Cell(3, 1), "4", "c") + VendorLine(Cell(5, 1), "2", "7");
    const struct {
        const char *faults;
        Objects asked;
        std::string firstSlot;
    } cases[] = {
        {"stop-after 0\n", {Cell(2, 1)}, kEmptySlot},
        {"stop-after 1\n", {Cell(2, 1), Cell(2, 2), Cell(3, 1)}, Padded("a")},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(table, c.faults);
        SetLastError(0xDEAD);
        const ProfileResult read = Read();
        EXPECT_EQ(read.result, 1) << c.faults;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT)) << c.faults;
        EXPECT_EQ(read.Slot(1, 1), c.firstSlot) << c.faults;
        EXPECT_EQ(read.Settings(), (std::vector<int>{0, 1, 0, 1, 1})) << c.faults;
        Objects asked = AskedObjects(device);
        // std::unique drops only adjacent repeats, which collapses each retry into the request
        // just before it.
        asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        EXPECT_EQ(asked, c.asked) << c.faults;
    }
}

TEST_F(AdvancedProfilesTest, UnresolvedPrinterClearsTheBuffers)
{
    mfptest::DevSim device("");
    addresstest::AddLocalPrinter("Office", "USB001");
    // A USB-port printer and an unknown name both give 0. Both also clear the texts and write the
    // defaults, without one request reaching the device.
    for (const char *printer : {"Office", "Nowhere"}) {
        const ProfileResult read = Read(printer);
        EXPECT_EQ(read.result, 0) << printer;
        EXPECT_EQ(std::string(read.texts.begin(), read.texts.end()), std::string(MIRVALE_PROFILE_TEXT_SIZE, '\0'));
        EXPECT_EQ(read.Settings(), (std::vector<int>{0, 1, 0, 1, 1})) << printer;
    }
    EXPECT_TRUE(device.RequestLog().empty());
}

}  // namespace
