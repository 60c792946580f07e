// GetBoxInfo and GetBoxInfo9x against the simulated device: the two column walks and their
// requests, the first row left out, the zero entry, the file's records, failures midway, and the
// names in each code page.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "box_fixture.h"
#include "printer_setup.h"

using namespace libstest;
using Objects = std::vector<std::string>;
using Entries = std::vector<std::pair<std::string, std::string>>;

namespace {

class BoxListTest : public BoxTest {
protected:
    std::string FilePath() const { return (root_.Path() / "boxes.bin").string(); }
    std::string ReadFile() const
    {
        std::ifstream in(FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// An object after the table, so that the walks end on it rather than at the end of the agent.
const std::string kAfterTable = VendorLine("2.3.50.1.3.23.1.1.5.1.1", "2", "5");

// The 132-byte record of a box in the file.
std::string Record(const std::string &number, const std::string &name)
{
    std::string record(132, '\0');
    record.replace(0, number.size(), number);
    record.replace(64, name.size(), name);
    return record;
}

// Under code page 1252 'ą' (U+0105) has no byte and is dropped.
TEST_F(BoxListTest, RowsAfterTheFirstAreHandedBack)
{
    setenv("MFP_ACP", "1252", 1);
    const struct {
        std::vector<BoxRow> rows;
        int result;
        Entries entries;  // zero entry included
        Objects asked;
    } cases[] = {
        {{{0, u"Wspólna"}, {1, u"Kadry"}, {12, u"Zarząd"}},
         2,
         {{"1", "Kadry"}, {"12", "Zarzd"}, {"", ""}},
         {kBoxNumberColumn, kBoxNumberColumn + ".1.1", kBoxNumberColumn + ".1.2", kBoxNumberColumn + ".1.3",
          kBoxNameColumn, kBoxNameColumn + ".1.1", kBoxNameColumn + ".1.2"}},
        {{{7, u"Jedyna"}}, 0, {{"", ""}}, {kBoxNumberColumn, kBoxNumberColumn + ".1.1", kBoxNameColumn}},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(BoxTableLines(c.rows) + kAfterTable);
        MIRVALE_BOX_ENTRY *list = nullptr;
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo("Office", &list), c.result);
        EXPECT_EQ(GetLastError(), 0u);
        EXPECT_EQ(TakeList(list), c.entries);
        EXPECT_EQ(AskedObjects(device), c.asked);
    }
}

TEST_F(BoxListTest, FileHoldsTheSameRecords)
{
    setenv("MFP_ACP", "1252", 1);
    mfptest::DevSim device(BoxTableLines({{0, u"Wspólna"}, {1, u"Kadry"}, {12, u"Zarząd"}}) + kAfterTable);
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), 2);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(ReadFile(), Record("1", "Kadry") + Record("12", "Zarzd") + std::string(132, '\0'));

    mfptest::DevSim oneRow(BoxTableLines({{7, u"Jedyna"}}) + kAfterTable);
    EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), 0);
    EXPECT_EQ(ReadFile(), std::string(132, '\0'));
}

// A file whose folder is missing, or whose folder is a file, cannot be created: both are
// ERROR_PATH_NOT_FOUND, as Windows answers a create there, and nothing is left behind.
TEST_F(BoxListTest, FileInAFolderThatIsNotThereIsPathNotFound)
{
    mfptest::DevSim device(BoxTableLines({{0, u"A"}, {1, u"B"}}) + kAfterTable);
    std::ofstream(root_.Path() / "plain") << "kept";
    for (const std::string folder : {"missing", "plain"}) {
        const std::string path = (root_.Path() / folder / "boxes.bin").string();
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo9x("Office", path), -1) << folder;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << folder;
    }
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "missing"));
}

// Limits the size of the files the process writes (and ignores the signal a write beyond it
// raises) for its lifetime.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// A box file that cannot be written completely leaves what was at the path as it was (the call
// removes only the file it made), and one written completely replaces it, keeping its mode.
TEST_F(BoxListTest, FileIsReplacedOnlyWhenWrittenCompletely)
{
    mfptest::DevSim device(BoxTableLines({{0, u"A"}, {1, u"B"}, {2, u"C"}}) + kAfterTable);
    std::ofstream(FilePath()) << "kept";
    ASSERT_EQ(chmod(FilePath().c_str(), 0640), 0);
    auto filesBeside = [&] {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(root_.Path()))
            if (entry.path().filename().string().find("boxes.bin") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    };
    {
        FileSizeLimit limit(200);  // the three records take 396 bytes
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), -1);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANTWRITE));
    }
    EXPECT_EQ(ReadFile(), "kept");
    EXPECT_EQ(filesBeside(), std::vector<std::string>{"boxes.bin"});

    EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), 2);
    EXPECT_EQ(ReadFile(), Record("1", "B") + Record("2", "C") + std::string(132, '\0'));
    struct stat status {};
    ASSERT_EQ(stat(FilePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(filesBeside(), std::vector<std::string>{"boxes.bin"});
}

TEST_F(BoxListTest, NoRows)
{
    // The table is empty; once with an object after it, once at the end of the agent's objects.
    for (const std::string &profile : {kAfterTable, VendorLine("2.3.50.1.3.21.7.1.2.1.1", "2", "3")}) {
        mfptest::DevSim device(profile);
        auto *sentinel = reinterpret_cast<MIRVALE_BOX_ENTRY *>(0x1);
        MIRVALE_BOX_ENTRY *list = sentinel;
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo("Office", &list), -1);
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(GetLastError(), 0u) << "the device answered";
        std::filesystem::remove(FilePath());
        EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), -1);
        EXPECT_TRUE(std::filesystem::exists(FilePath()));
        EXPECT_EQ(ReadFile(), "");
        EXPECT_EQ(AskedObjects(device), (Objects{kBoxNumberColumn, kBoxNumberColumn}));
    }
}

// A walk that fails midway hands nothing back: the list pointer stays as it was, no file is left.
TEST_F(BoxListTest, WalkFailingMidway)
{
    const std::string table = BoxTableLines({{0, u"A"}, {1, u"B"}, {2, u"C"}}) + kAfterTable;
    const struct {
        const char *what;
        std::string faults;
    } cases[] = {
        {"number column", FaultLine(kBoxNumberColumn + ".1.2", "error genErr")},
        {"name column", FaultLine(kBoxNameColumn + ".1.1", "error genErr")},
        {"name column, wrong object", FaultLine(kBoxNameColumn + ".1.1", "reply-oid 1.3.6.1.2.1.1.2.0")},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(table, c.faults);
        auto *sentinel = reinterpret_cast<MIRVALE_BOX_ENTRY *>(0x1);
        MIRVALE_BOX_ENTRY *list = sentinel;
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo("Office", &list), -1) << c.what;
        EXPECT_EQ(list, sentinel) << c.what;
        EXPECT_NE(GetLastError(), 0u) << c.what;
        EXPECT_NE(GetLastError(), 0xDEADu) << c.what;
        std::filesystem::remove(FilePath());
        EXPECT_EQ(GetBoxInfo9x("Office", FilePath()), -1) << c.what;
        EXPECT_FALSE(std::filesystem::exists(FilePath())) << c.what;
    }
}

// A table walk stops at its row bound: a table longer than that is a failure with its reason,
// not a list without end (an agent answering inside the column for ever), nor a cut one.
TEST_F(BoxListTest, TableLongerThanTheRowBoundFails)
{
    std::vector<BoxRow> rows(1001, BoxRow{5, u"B"});
    {
        mfptest::DevSim device(BoxTableLines(rows) + kAfterTable);
        auto *sentinel = reinterpret_cast<MIRVALE_BOX_ENTRY *>(0x1);
        MIRVALE_BOX_ENTRY *list = sentinel;
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo("Office", &list), -1);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
        EXPECT_EQ(list, sentinel);
        EXPECT_EQ(device.RequestLog().size(), 1001u) << "1000 rows and the one beyond";
    }
    rows.pop_back();
    mfptest::DevSim device(BoxTableLines(rows) + kAfterTable);
    MIRVALE_BOX_ENTRY *list = nullptr;
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxInfo("Office", &list), 999);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(TakeList(list).size(), 1000u);
}

TEST_F(BoxListTest, DeviceThatDoesNotAnswer)
{
    mfptest::DevSim device(BoxTableLines({{0, u"A"}, {1, u"B"}}), "stop-after 2\n");
    MIRVALE_BOX_ENTRY *list = nullptr;
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxInfo("Office", &list), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_EQ(list, nullptr);
}

TEST_F(BoxListTest, UnreadablePrinterOrAddressAsksNothing)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(BoxTableLines({{0, u"A"}, {1, u"B"}}) + kAfterTable);
    const struct {
        const char *printer;
        DWORD error;
    } cases[] = {{"No such printer", ERROR_INVALID_PRINTER_NAME}, {"Usb", 1232}};
    for (const auto &c : cases) {
        auto *sentinel = reinterpret_cast<MIRVALE_BOX_ENTRY *>(0x1);
        MIRVALE_BOX_ENTRY *list = sentinel;
        SetLastError(0xDEAD);
        EXPECT_EQ(GetBoxInfo(c.printer, &list), -1) << c.printer;
        EXPECT_EQ(list, sentinel);
        EXPECT_EQ(GetLastError(), c.error) << c.printer;
        EXPECT_EQ(GetBoxInfo9x(c.printer, FilePath()), -1) << c.printer;
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
    }
    SetLastError(0xDEAD);
    EXPECT_EQ(GetBoxInfo("Office", nullptr), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(device.RequestLog().empty());
}

// GetBoxInfo uses the caller's handle also on Windows 9x: another printer's handle is used.
TEST_F(BoxListTest, CallersHandleIsKeptOnWindowsNineX)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(BoxTableLines({{0, u"A"}, {1, u"B"}}) + kAfterTable);
    setenv("MFP_WINVER", "9x:4.10", 1);
    for (const char *handlePrinter : {"Usb", "Office"}) {
        HANDLE handle = nullptr;
        std::string name = handlePrinter;
        ASSERT_TRUE(OpenPrinterA(name.data(), &handle, nullptr));
        MIRVALE_BOX_ENTRY *list = nullptr;
        EXPECT_EQ(GetBoxInfo("Office", &list, handle), name == "Usb" ? -1 : 1) << handlePrinter;
        TakeList(list);
        EXPECT_TRUE(ClosePrinter(handle)) << "the caller's handle stays open";
    }
}

TEST_F(BoxListTest, NamesInEachCodePage)
{
    const std::u16string sixtySix(66, u'A');
    const struct {
        const char *codePage;
        std::u16string name;
        std::string bytes;
    } cases[] = {
        {"932", u"\uFF71\u4E9C\u3000", "\xb1\x88\x9f\x81\x40"},
        {"936", u"\u4E2D\u6587\uD55Cx", "\xd6\xd0\xce\xc4"},
        {"949", u"\uD55C\uAE00", "\xc7\xd1\xb1\xdb"},
        {"950", u"\u4E2D\u6587", "\xa4\xa4\xa4\xe5"},
        {"1252", u"caf\u00E9\u4E00", "caf\xe9"},
        {"65001", u"Zarz\u0105d",
         "Zarz\xc4\x85"
         "d"},
        // A double-byte character across the 67-byte bound is left out whole.
        {"936", sixtySix + u"\u4E2D", std::string(66, 'A')},
        {"1252", std::u16string(80, u'B'), std::string(67, 'B')},
    };
    for (const auto &c : cases) {
        setenv("MFP_ACP", c.codePage, 1);
        mfptest::DevSim device(BoxTableLines({{0, u"first"}, {1, c.name}}) + kAfterTable);
        MIRVALE_BOX_ENTRY *list = nullptr;
        ASSERT_EQ(GetBoxInfo("Office", &list), 1) << c.codePage;
        EXPECT_EQ(TakeList(list), (Entries{{"1", c.bytes}, {"", ""}})) << c.codePage;
    }
}

// A name that is not an octet string, and a name column shorter than the number column, leave
// the names empty.
TEST_F(BoxListTest, MissingOrOddNames)
{
    const std::string numbers = VendorLine(kBoxNumberColumn + ".1.1", "2", "0") +
                                VendorLine(kBoxNumberColumn + ".1.2", "2", "1") +
                                VendorLine(kBoxNumberColumn + ".1.3", "2", "2");
    const std::string names =
        VendorLine(kBoxNameColumn + ".1.1", "4x", "41004100") + VendorLine(kBoxNameColumn + ".1.2", "2", "42");
    mfptest::DevSim device(numbers + names + kAfterTable);
    MIRVALE_BOX_ENTRY *list = nullptr;
    ASSERT_EQ(GetBoxInfo("Office", &list), 2);
    EXPECT_EQ(TakeList(list), (Entries{{"1", ""}, {"2", ""}, {"", ""}}));
}

}  // namespace
