// mfpctl tab-papers against the demonstration device, a device without a tab-stock table and a
// silent one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "temp_root.h"
#include "tool_run.h"

using namespace libstest;

namespace {

std::string DemoProfile()
{
    std::ifstream file(mfptest::BuildDir() / "demo" / "device.snmprec");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

mfptest::ToolRun Mfpctl(const std::string &arguments)
{
    return mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + arguments + " 2>&1");
}

class TabPapersCommandTest : public DeviceTest {};

TEST_F(TabPapersCommandTest, DemonstrationDeviceOffersItsTabPapers)
{
    mfptest::DevSim device(DemoProfile());
    const mfptest::ToolRun run = Mfpctl("tab-papers Office");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The device sends the names as UTF-16LE; the dialogs list their bytes, the command the text.
    EXPECT_EQ(run.output, "Wspólna: 8 tabs a bank, image shift 13.0 mm\n"
                          "Kadry: 8 tabs a bank, image shift 13.0 mm\n"
                          "Marketing: 8 tabs a bank, image shift 12.5 mm\n"
                          "Projekty: 5 tabs a bank, image shift 13.0 mm\n"
                          "Serwis 東京: tabs entered by the user, image shift 10.0 mm\n");
    const mfptest::ToolRun json = Mfpctl("tab-papers Office --json");
    EXPECT_EQ(json.exitCode, 0) << json.output;
    EXPECT_NE(json.output.find("{\"name\": \"Kadry\", \"nameBytes\": \"4b006100640072007900\", \"tabsPerBank\": 8"),
              std::string::npos)
        << json.output;
}

// A name the device sends as text stays as it is; its bytes are those of the text.
TEST_F(TabPapersCommandTest, TextNamesAreShownAsSent)
{
    std::string profile;
    for (int column : {2, 3, 5, 9})
        profile += VendorLine("2.3.50.1.3.23.1.1." + std::to_string(column) + ".1", column == 3 ? "4" : "2",
                              column == 3   ? "Tabs 41 42"
                              : column == 5 ? "8"
                              : column == 9 ? "13000"
                                            : "3");
    mfptest::DevSim device(profile + VendorLine("2.3.60.1.0", "2", "1"));
    const mfptest::ToolRun run = Mfpctl("tab-papers Office --json");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("{\"name\": \"Tabs 41 42\", \"nameBytes\": \"54616273203431203432\""), std::string::npos)
        << run.output;
}

// A table that holds the agent's last objects, its last column a row short: the end of the
// agent's objects ends a column as the first object after the table does.
TEST_F(TabPapersCommandTest, TableAtTheEndOfTheAgentReadsAsAnyOther)
{
    std::string table;
    for (int column : {2, 3, 5, 9})
        for (int row : {1, 2}) {
            if (column == 9 && row == 2) continue;
            const std::string value = column == 3   ? "Tabs " + std::to_string(row)
                                      : column == 5 ? "8"
                                      : column == 9 ? "12500"
                                                    : "3";
            table += VendorLine("2.3.50.1.3.23.1.1." + std::to_string(column) + "." + std::to_string(row),
                                column == 3 ? "4" : "2", value);
        }
    std::string outputs[2];
    for (const bool objectAfter : {false, true}) {
        mfptest::DevSim device(table + (objectAfter ? VendorLine("2.3.60.1.0", "2", "1") : ""));
        const mfptest::ToolRun run = Mfpctl("tab-papers Office");
        EXPECT_EQ(run.exitCode, 0) << objectAfter << ": " << run.output;
        outputs[objectAfter ? 1 : 0] = run.output;
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0].find("Tabs 1: 8 tabs a bank, image shift 12.5 mm\nTabs 2: 8 tabs a bank"), std::string::npos)
        << outputs[0];
}

TEST_F(TabPapersCommandTest, NoTableSilentDeviceAndNoPrinter)
{
    const struct {
        const char *faults;
        const char *arguments;
        int exitCode;
        const char *output;
    } cases[] = {
        {"", "tab-papers Office", 0, "no device tab papers (the dialogs offer the built-in list)\n"},
        {"", "tab-papers Office --json", 0, "{\"printer\": \"Office\", \"answered\": true, \"papers\": []}\n"},
        {"stop-after 0\n", "tab-papers Office", 1, "tab papers unknown (device did not answer: no answer in time)\n"},
        {"stop-after 0\n", "tab-papers Office --json", 1,
         "{\"printer\": \"Office\", \"answered\": false, \"papers\": null, \"lastError\": 1460, \"reason\": \"no "
         "answer in time\"}\n"},
        {"", "tab-papers Nobody", 1, "mfpctl: no printer named 'Nobody'\n"},
        // An error status other than the end of the agent's objects says nothing about the table.
        {"genErr", "tab-papers Office", 1,
         "tab papers unknown (device did not answer: it answered with an error status)\n"},
        {"genErr", "tab-papers Office --json", 1,
         "{\"printer\": \"Office\", \"answered\": true, \"papers\": null, \"lastError\": 58, \"reason\": \"it "
         "answered with an error status\"}\n"},
    };
    for (const auto &c : cases) {
        const std::string faults = std::string(c.faults) == "genErr"
                                       ? mfpaddress::VendorOid("2.3.50.1.3.23.1.1.2") + " error genErr\n"
                                       : c.faults;
        mfptest::DevSim device(SysObjectIdLine("2.3.16.1"), faults);
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    EXPECT_EQ(Mfpctl("tab-papers").exitCode, 2);
}

// A tab-stock table of `rows` rows in every column the query reads, and an object after it.
std::string TabStockTable(int rows, const std::vector<int> &columns = {2, 3, 5, 6, 7, 8, 9})
{
    std::string profile;
    for (int column : columns)
        for (int row = 1; row <= rows; ++row)
            profile += VendorLine("2.3.50.1.3.23.1.1." + std::to_string(column) + "." + std::to_string(row),
                                  column == 3 ? "4" : "2", column == 3 ? "Tabs" : "1");
    return profile + VendorLine("2.3.60.1.0", "2", "1");
}

// A device that falls silent midway costs one timeout: the columns after the request that got
// no answer are not asked, and the papers are unknown.
TEST_F(TabPapersCommandTest, DeviceFallingSilentMidwayIsAskedNoFurther)
{
    // Counting the two rows and reading the first column take three requests each.
    mfptest::DevSim device(TabStockTable(2), "stop-after 6\n");
    const mfptest::ToolRun run = Mfpctl("tab-papers Office");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "tab papers unknown (device did not answer: no answer in time)\n");
    EXPECT_EQ(device.RequestLog().size(), 8u) << "six answered, then one request sent twice (the one retry)";
}

// More tab papers than a table walk reads give no list, with the reason.
TEST_F(TabPapersCommandTest, TableLongerThanTheRowBoundIsRefused)
{
    mfptest::DevSim device(TabStockTable(1001, {2}));
    const mfptest::ToolRun run = Mfpctl("tab-papers Office --json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "{\"printer\": \"Office\", \"answered\": false, \"papers\": null, \"lastError\": 234, "
                          "\"reason\": \"its table has more than 1000 rows\"}\n");
    EXPECT_EQ(device.RequestLog().size(), 1001u);
}

}  // namespace
