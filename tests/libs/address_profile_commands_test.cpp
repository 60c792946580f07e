// mfpctl address, check-address, hsp and profiles as a script calls them, against the simulated
// device: output, JSON and exit codes, an unanswered read shown as unknown.
#include <gtest/gtest.h>

#include <string>

#include "device_fixture.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

// Appending 2>&1 folds error messages into run.output, so the usage and missing-address texts can
// be compared.
mfptest::ToolRun Mfpctl(const std::string &arguments)
{
    return mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + arguments + " 2>&1");
}

// A list name with embedded quotes is printed as is in text and escaped in JSON.
const std::string kDevice =
    VendorLine("2.3.50.1.2.4.1.45.1.1", "2", "1") + VendorLine("2.3.50.1.3.7.1.1.2.1.1", "2", "1") +
    VendorLine("2.3.50.1.3.30.1.1.2.1.1", "4", "Draft") + VendorLine("2.3.50.1.3.30.1.1.2.1.2", "4", "Final") +
    VendorLine("2.3.50.1.3.30.1.1.4.1.1", "4", "Lab \"A\"") + VendorLine("2.3.50.1.3.30.1.1.5.1.1", "2", "2") +
    VendorLine("2.3.50.1.3.30.1.1.5.1.2", "2", "3") + VendorLine("2.3.50.1.3.30.1.1.5.1.3", "2", "4") +
    VendorLine("2.3.50.1.3.30.1.1.5.1.4", "2", "5");

class AddressProfileCommandsTest : public DeviceTest {};

TEST_F(AddressProfileCommandsTest, AnswersOutputAndExitCodes)
{
    // Usb has no device address, so check-address answers false with exit 3, and hsp and profiles
    // report unknown with exit 1.
    addresstest::AddLocalPrinter("Usb", "USB001");
    // Office gets the community "public", under which the device serves the objects above.
    addresstest::SetPrinterText("Office", "SNMP Community", "public");
    mfptest::DevSim device(kDevice);
    const struct {
        const char *arguments;
        int exitCode;
        const char *output;
    } cases[] = {
        {"address Office", 0, "address 127.0.0.1 (IPv4)\n"},
        {"address Office --json", 0,
         "{\"printer\": \"Office\", \"address\": \"127.0.0.1\", \"ipv6\": false, \"ipx\": false}\n"},
        {"check-address Office 127.0.0.1", 0, "127.0.0.1 answers with the printer's community\n"},
        {"check-address Usb 127.0.0.1 --json", 3,
         "{\"printer\": \"Usb\", \"address\": \"127.0.0.1\", \"answered\": false}\n"},
        {"hsp Office", 0, "hsp on\n"},
        {"hsp Office --json", 0, "{\"printer\": \"Office\", \"hsp\": 1, \"error\": null}\n"},
        {"hsp Usb", 1, "hsp unknown (device did not answer: no device address)\n"},
        {"profiles Office", 0, "list1[1] Draft\nlist1[2] Final\nlist3[1] Lab \"A\"\nsettings 2 4 4 1 5\n"},
        {"profiles Office --json", 0,
         "{\"printer\": \"Office\", \"lists\": [[\"Draft\", \"Final\"], [], [\"Lab \\\"A\\\"\"]], \"settings\": [2, 4, "
         "4, 1, 5], \"error\": null, \"messages\": []}\n"},
        {"profiles Usb", 1, "profiles unknown (device did not answer: no device address)\n"},
    };
    for (const auto &c : cases) {
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        // On a mismatch the whole output is printed with the arguments.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

// A wrong argument count or an unknown command exits 2; a printer that does not exist exits 1.
TEST_F(AddressProfileCommandsTest, WrongUsageAndMissingPrinter)
{
    const struct {
        const char *arguments;
        int exitCode;
    } cases[] = {
        {"address", 2},
        {"check-address Office", 2},
        {"hsp", 2},
        {"profiles a b", 2},
        {"submit", 2},
        {"address Nowhere", 1},
        {"check-address Nowhere 127.0.0.1", 1},
        {"submit Nowhere", 1},
    };
    for (const auto &c : cases) EXPECT_EQ(Mfpctl(c.arguments).exitCode, c.exitCode) << c.arguments;
}

}  // namespace
