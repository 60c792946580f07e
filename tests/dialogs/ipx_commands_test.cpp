// mfpctl's commands of the older host road as an administrator uses them: host, ipx-find, login
// and addrbk against a print controller reached over the IPX emulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "printer_setup.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

// Each test runs headless with IPX enabled at this machine's address, the SAP name provider
// registered, and printer Proof on port PROOF_TCP with host lumora-proof.
class IpxCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("MFP_UI", "headless", 1);  // the login dialog without answers is cancelled
        for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
                 {"ipx", "enable", "00000001:000000000001"},
                 {"ipx", "provider", "add", "Novell IPX/SPX SAP Name Provider"},
             })
            ASSERT_EQ(mfptest::RunMfpctl(args).exitCode, 0);
        addresstest::AddLocalPrinter("Proof", "PROOF_TCP");
        addresstest::AddTcpIpPort("PROOF_TCP", "", "lumora-proof");
    }

    mfptest::TempRoot root_;
};

struct CommandCase {
    std::vector<std::string> args;
    int exitCode;
    // The output is compared whole, so any extra line, including a message-box echo, fails the
    // case.
    std::string output;  // expected on standard output (and error), whole
};

TEST_F(IpxCommands, AnswersOfTheDevice)
{
    mfptest::DevSimOptions options;
    // Only alice/secret is accepted by the device in this test.
    options.profile = mfpaddress::VendorOid("2.3.50.1.2.3.1.2.1") + "|4|Lumora-Proof\n#login|alice|secret\n";
    options.extraArguments = {"--ipx", "0000000A:00C0A8010203", "--sap", "LUMORA"};
    mfptest::DevSim device(options);
    // "Nobody" is not a configured printer; addrbk prints a shortened form of the device's IPX
    // address.
    const CommandCase cases[] = {
        {{"host", "Proof"}, 0, "lumora-proof (result 1, name)\n"},
        {{"host", "Proof", "--json"},
         0,
         "{\"printer\": \"Proof\", \"result\": 1, \"host\": \"lumora-proof\", \"kind\": \"name\", "
         "\"machineCache\": \"\"}\n"},
        {{"host", "Nobody"}, 1, "not found (result 0)\n"},
        {{"ipx-find", "lumora-proof"}, 0, "0000000A-00C0A8010203\n"},
        {{"ipx-find", "Lumora-Elsewhere"}, 1, "no IPX device of that name\n"},
        {{"login", "Proof", "--user", "alice", "--password", "secret"}, 0, "accepted: alice\n"},
        {{"login", "Proof", "--user", "alice", "--password", "wrong"},
         1,
         "mfpctl: message box: VARNAK Lumora720-940: Username / Password does not exist.\nnot logged in\n"},
        {{"login", "Proof"}, 1, "not logged in\n"},  // headless: the dialog is cancelled
        {{"login", "Proof", "--user", "alice"}, 2, ""},
        {{"addrbk", "Proof"}, 0, "0000000A-00C0A8\n"},
        {{"addrbk", "Nobody", "--json"},
         1,
         "{\"printer\": \"Nobody\", \"result\": 1, \"address\": \"000.000.000.000\", \"found\": false, "
         "\"messages\": []}\n"},
    };
    for (const CommandCase &c : cases) {
        const mfptest::ToolRun run = mfptest::RunMfpctl(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << "\n" << run.output;
        // Cases that exit with code 2 are checked on their exit code only, so their output is not
        // compared.
        if (c.exitCode != 2) {
            EXPECT_EQ(run.output, c.output) << c.args[0] << " " << c.args[1];
        }
    }
}

}  // namespace
