// TabPrinting through libmirvale.so against the simulated device, the dialogs driven headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "tool_run.h"
#include "mirvale.h"

using namespace libstest;

namespace {

using TabPrintingExport = int (*)(int, char *, int *, int *, char *, const char *, const char *);

// Records each message box, the caption of each top-level dialog and the items of its control
// 1003, and holds an optional script; without a script the dialog is cancelled.
struct Session {
    std::function<void(HWND)> act;
    std::vector<std::string> boxes;
    std::vector<std::string> dialogs;        // captions
    std::vector<std::string> manufacturers;  // items of the manufacturer box of the first dialog
};

// The items of control 1003 are appended for every depth-1 dialog, so with several dialogs the
// list holds all of them in order.
void CALLBACK Drive(HWND window, void *context)
{
    auto *session = static_cast<Session *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        session->boxes.push_back(std::string(info.caption) + ": " + info.text);
        MfpAutomationClickId(window, IDOK);
        return;
    }
    if (info.depth != 1) return;
    session->dialogs.push_back(info.caption);
    HWND box = GetDlgItem(window, 1003);
    const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        session->manufacturers.push_back(text);
    }
    if (session->act)
        session->act(window);
    else
        MfpAutomationPressEscape(window);
}

// Two tab papers in the device's tab-stock table, and an object after it as a real device has.
std::string TabStockProfile()
{
    // Builds two rows of vendor lines whose suffixes end in ".<column>.<row>". Column 3 gives the
    // names, column 2 the kinds 3 and 4, column 5 the tabs per bank 10 and 0, column 9 the shifts
    // 12500 and 9000, and columns 6 to 8 a fixed 7.
    std::string profile;
    const char *names[] = {"Device Tabs Ten", "Device Tabs Custom"};
    const int kinds[] = {3, 4}, perBank[] = {10, 0}, shifts[] = {12500, 9000};
    for (int column : {2, 3, 5, 6, 7, 8, 9}) {
        for (int row = 0; row < 2; ++row) {
            const std::string suffix = "2.3.50.1.3.23.1.1." + std::to_string(column) + "." + std::to_string(row + 1);
            if (column == 3)
                profile += VendorLine(suffix, "4", names[row]);
            else if (column == 2)
                profile += VendorLine(suffix, "2", std::to_string(kinds[row]));
            else if (column == 5)
                profile += VendorLine(suffix, "2", std::to_string(perBank[row]));
            else if (column == 9)
                profile += VendorLine(suffix, "2", std::to_string(shifts[row]));
            else
                profile += VendorLine(suffix, "2", "7");
        }
    }
    // One further line follows the table.
    return profile + VendorLine("2.3.60.1.0", "2", "1");
}

class TabPrintingTest : public DeviceTest {
protected:
    // The TabPrinting export is looked up from the loaded library for each test, and headless mode
    // is set before any call.
    TabPrintingTest() : tabPrinting_(mirvale_.Library().Find<TabPrintingExport>("TabPrinting"))
    {
        setenv("MFP_UI", "headless", 1);
    }
    // Clears the handler so the library cannot call back into session_ after the fixture is gone.
    ~TabPrintingTest() override { MfpSetAutomationHandler(nullptr, nullptr); }

    // Passes the fixture's buffers and ints, so each call reads and may overwrite tabList_,
    // manufacturer_, cassette_ and shift_.
    int Call(int mode, const char *input, const char *printer = "Office")
    {
        MfpSetAutomationHandler(Drive, &session_);
        return tabPrinting_(mode, tabList_, &manufacturer_, &cassette_, shift_, input, printer);
    }

    TabPrintingExport tabPrinting_;
    Session session_;
    // The 16 spare bytes past each documented size let a test place sentinels that a write past
    // the size would overwrite.
    char tabList_[MIRVALE_TAB_LIST_SIZE + 16] = {};
    char shift_[MIRVALE_IMAGE_SHIFT_SIZE + 16] = {};
    int manufacturer_ = 1;
    int cassette_ = 1;
};

TEST_F(TabPrintingTest, DeviceTabPapersAreOfferedAndOkWritesTheList)
{
    mfptest::DevSim device(TabStockProfile());
    std::strcpy(tabList_, "unchanged");
    std::strcpy(shift_, "13mm");
    // manufacturer_ is 1, so the dialog opens on the kind 4 record, whose count the user enters
    // and which starts at 5; the script then types 4 into control 7001 and presses OK.
    session_.act = [](HWND window) {
        char text[64] = "";
        GetDlgItemTextA(window, 4108, text, sizeof text);
        EXPECT_STREQ(text, "5");  // entry 1 is the user-counted one
        SetFocus(GetDlgItem(window, 7001));
        MfpAutomationType(GetDlgItem(window, 7001), "4");
        MfpAutomationPressEnter(window);
    };
    // Mode 0 with no input text. The typed 4 gets the default Insert Before kind, and "13mm" comes
    // back as "13.000mm,13000.000".
    EXPECT_EQ(Call(0, nullptr), 1);
    EXPECT_TRUE(session_.boxes.empty());
    EXPECT_EQ(session_.manufacturers, (std::vector<std::string>{"Device Tabs Ten", "Device Tabs Custom"}));
    EXPECT_STREQ(tabList_, "4I");
    EXPECT_STREQ(shift_, "13.000mm,13000.000");
    EXPECT_EQ(manufacturer_, 1);
    EXPECT_EQ(cassette_, 1);
}

TEST_F(TabPrintingTest, ModesChooseTheDialogAndCancelWritesTheInputBack)
{
    mfptest::DevSim device(TabStockProfile());
    const struct {
        int mode;
        const char *caption;
        int manufacturer;
        const char *tabList;
    } cases[] = {{0, "Tab Printing", 1, "3I,5"},
                 {4, "Tab Printing", 1, "3I,5"},
                 {1, "Primary Tab Dialogue", 1, "untouched"},
                 {2, "Primary Tab Dialogue", 2, "untouched"},
                 {3, "Primary Tab Dialogue", 0, "untouched"}};
    for (const auto &c : cases) {
        // Every case starts from the same buffers and a fresh session, so no record carries over.
        session_ = Session{};
        manufacturer_ = 1;
        cassette_ = 1;
        std::strcpy(tabList_, "untouched");
        std::strcpy(shift_, "13mm");
        EXPECT_EQ(Call(c.mode, "3I,5"), 1);
        EXPECT_EQ(session_.dialogs, std::vector<std::string>{c.caption}) << c.mode;
        EXPECT_STREQ(tabList_, c.tabList) << c.mode;
        EXPECT_STREQ(shift_, "13.000mm,13000.000") << c.mode;
        EXPECT_EQ(manufacturer_, c.manufacturer) << c.mode;
        EXPECT_EQ(cassette_, 1) << c.mode;
    }
}

TEST_F(TabPrintingTest, WriteBackNeverPassesTheDocumentedSizes)
{
    mfptest::DevSim device(TabStockProfile());
    std::string longList;
    // 400 copies of a 14-character entry are far longer than the list buffer.
    for (int i = 0; i < 400; ++i) longList += "123456789012I,";
    // The buffer is filled with 'x' and has no terminator, so the result's length shows where the
    // library placed its terminator.
    std::memset(tabList_, 'x', sizeof tabList_);
    std::memset(shift_, 0, sizeof shift_);
    std::strcpy(shift_, "0.5in");
    std::memset(shift_ + MIRVALE_IMAGE_SHIFT_SIZE, 'y', sizeof shift_ - MIRVALE_IMAGE_SHIFT_SIZE);
    EXPECT_EQ(Call(0, longList.c_str()), 1);
    // The list is cut to SIZE-1 characters plus a terminator, and the byte at SIZE still holds
    // 'x'.
    EXPECT_EQ(std::strlen(tabList_), static_cast<size_t>(MIRVALE_TAB_LIST_SIZE - 1));
    EXPECT_EQ(tabList_[MIRVALE_TAB_LIST_SIZE], 'x');
    // "0.5in" comes back as "0.500in,12820.513", and the 'y' sentinel survives.
    EXPECT_STREQ(shift_, "0.500in,12820.513");
    EXPECT_EQ(shift_[MIRVALE_IMAGE_SHIFT_SIZE], 'y');
}

TEST_F(TabPrintingTest, UnreachableDevicesOfferTheBuiltInPapers)
{
    const std::string failure = "Error: Could not connect to the RX5080 device.";
    {
        // A device with an empty profile answers but lists no tab paper. That is reported like a
        // failed connection, and the five built-in entries are offered.
        mfptest::DevSim device("");  // answers, but has no tab papers
        EXPECT_EQ(Call(0, nullptr), 1);
        EXPECT_EQ(session_.boxes, std::vector<std::string>{failure});
        EXPECT_EQ(session_.manufacturers.size(), 5u);
    }
    session_ = Session{};
    // A printer with no address gives the same report and list.
    EXPECT_EQ(Call(0, nullptr, "No Such Printer"), 1);  // no address at all
    EXPECT_EQ(session_.boxes, std::vector<std::string>{failure});
    EXPECT_EQ(session_.manufacturers.size(), 5u);
    // shift_ started empty in this test and ends as the 13 mm default.
    EXPECT_STREQ(shift_, "13.000mm,13000.000");
}

TEST_F(TabPrintingTest, NullImageShiftIsNeitherReadNorWritten)
{
    mfptest::DevSim device(TabStockProfile());
    MfpSetAutomationHandler(Drive, &session_);
    std::strcpy(tabList_, "");
    // With a null shift pointer the call still returns 1; mode 3 reports entry 0, and the empty
    // list stays empty.
    EXPECT_EQ(tabPrinting_(3, tabList_, &manufacturer_, &cassette_, nullptr, nullptr, "Office"), 1);
    EXPECT_EQ(manufacturer_, 0);
    EXPECT_STREQ(tabList_, "");
}

}  // namespace

namespace {

// mfpctl shows the dialogs through the front end: headless, nobody answers and they are cancelled
// (exit 3); --confirm answers them; what the library reported comes on standard error and in
// "messages", and a device that could not be asked is a failure.
TEST_F(TabPrintingTest, MfpctlShowsTheDialogsThroughTheFrontEnd)
{
    mfptest::DevSim device(TabStockProfile());
    const std::string noDevice = "mfpctl: message box: Error: Could not connect to the RX5080 device.\n";
    // In these cases manufacturer and cassette come out as 0 whether the dialog was cancelled or
    // confirmed, "shift" is null when no --shift was given, and the unreachable "Nobody" exits 1
    // even though it was confirmed.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string output;
    } cases[] = {
        {{"tabs", "Office", "--mode", "0", "--list", "3I,5", "--shift", "13mm", "--json"},
         3,
         "{\"confirmed\": false, \"printer\": \"Office\", \"list\": \"3I,5\", \"manufacturer\": 0, \"cassette\": 0, "
         "\"shift\": \"13.000mm,13000.000\", \"messages\": []}\n"},
        {{"tabs", "Office", "--mode", "3", "--manufacturer", "4"},
         3,
         "cancelled\ntab list:     (none)\nmanufacturer: 0\ncassette:     0\n"},
        {{"tabs", "Office", "--mode", "3", "--confirm"},
         0,
         "confirmed\ntab list:     (none)\nmanufacturer: 0\ncassette:     0\n"},
        // A blank page number is reported when the dialog opens; the values are taken.
        {{"tabs", "Office", "--mode", "0", "--list", "3,,5", "--confirm", "--json"},
         0,
         "mfpctl: message box: Warning: 1 Page numbers left blank\n"
         "{\"confirmed\": true, \"printer\": \"Office\", \"list\": \"3,5\", \"manufacturer\": 0, \"cassette\": 0, "
         "\"shift\": null, \"messages\": [\"Warning: 1 Page numbers left blank\"]}\n"},
        {{"tabs", "Nobody", "--mode", "3", "--confirm"},
         1,
         noDevice + "confirmed\ntab list:     (none)\nmanufacturer: 0\ncassette:     0\n"},
        {{"inserter", "--initial", "1"}, 3, "cancelled\n"},
        {{"inserter", "--initial", "1", "--json"}, 3, "{\"result\": 0, \"code\": null, \"faceDown\": null}\n"},
        {{"tabs", "Office"}, 2, ""},
        {{"tabs", "Office", "--mode", "1", "--shift", "12345678901234567890mm"}, 2, ""},
        {{"inserter", "--initial", "A4"}, 2, ""},
    };
    for (const auto &c : cases) {
        const mfptest::ToolRun run = mfptest::RunMfpctl(c.args);
        std::string line;
        // The joined arguments appear only in failure messages.
        for (const std::string &arg : c.args) line += " " + arg;
        EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.output;
        // For usage errors only the "mfpctl: " prefix is checked; rfind from position 0 can match
        // only at the start.
        if (c.exitCode == 2)  // wrong usage: the reason, then the usage text
            EXPECT_EQ(run.output.rfind("mfpctl: ", 0), 0u) << run.output;
        else
            EXPECT_EQ(run.output, c.output) << line;
    }
}

}  // namespace
