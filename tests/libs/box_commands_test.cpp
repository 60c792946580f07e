// mfpctl boxes, box-status and box-password as a script calls them, against the simulated
// device: output, JSON, the "unknown" of a device that does not answer, and exit codes.
#include <gtest/gtest.h>

#include <string>

#include "box_fixture.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

class BoxCommandsTest : public BoxTest {};

// Row 0 ("Wspólna") is never listed in the outputs below; only the rows after it are.
const std::string kDevice = BoxTableLines({{0, u"Wspólna"}, {1, u"Kadry"}, {4, u"Serwis 東京"}}) +
                            BoxAccessLine(100001, "c0") + BoxAccessLine(12346, "20") +
                            VendorLine(kBoxSetting, "4", "0");

TEST_F(BoxCommandsTest, AnswersOutputAndExitCodes)
{
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(kDevice);
    const struct {
        // Each case runs under its own MFP_ACP code page; under 1252 the two CJK characters of
        // "Serwis 東京" have no bytes and are dropped.
        const char *acp;
        const char *arguments;
        int exitCode;
        // A null output means only the exit code is checked.
        const char *output;
    } cases[] = {
        {"65001", "boxes Office", 0, "1     Kadry\n4     Serwis 東京\n"},
        {"1252", "boxes Office", 0, "1     Kadry\n4     Serwis \n"},
        {"932", "boxes Office --json", 0,
         "{\"printer\": \"Office\", \"codePage\": 932, \"result\": 2, \"boxes\": [{\"number\": \"1\", \"name\": "
         "\"Kadry\", \"bytes\": \"4b61647279\"}, {\"number\": \"4\", \"name\": \"Serwis 東京\", \"bytes\": "
         "\"53657277697320938c8b9e\"}]}\n"},
        {"65001", "box-status Office", 0, "box access password needed (1)\n"},
        {"65001", "box-status Office --json", 0,
         "{\"printer\": \"Office\", \"value\": 1, \"state\": \"password needed\"}\n"},
        {"65001", "box-password Office 2 --password 12345", 0, "box 2: accepted\n"},
        {"65001", "box-password Office 1", 0, "box 1: accepted\n"},
        // The dialog appears through the headless front end, which cancels it.
        {"65001", "box-password Office 2 --json", 3,
         "{\"printer\": \"Office\", \"box\": 2, \"result\": 11, \"state\": \"cancelled\", \"entered\": null}\n"},
        {"65001", "box-password Office 256", 2, nullptr},
        {"65001", "box-password Office 2 --password 12a", 2, nullptr},
        {"65001", "boxes", 2, nullptr},
        {"65001", "boxes Usb", 1, "mfpctl: no device address for printer 'Usb' (result 10; see mfpctl resolve)\n"},
    };
    for (const auto &c : cases) {
        // MFP_UI and MFP_ACP are set as assignments on this one command line, so they reach only
        // this run of mfpctl.
        const mfptest::ToolRun run = mfptest::RunCommandLine("MFP_UI=headless MFP_ACP=" + std::string(c.acp) + " " +
                                                             mfptest::MfpctlCommand() + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        if (c.output != nullptr) {
            EXPECT_EQ(run.output, c.output) << c.arguments;
        }
    }
}

TEST_F(BoxCommandsTest, SilentDeviceIsUnknown)
{
    // With "stop-after 0" every command reports unknown with a no-answer-in-time reason and exits
    // 1.
    mfptest::DevSim device(kDevice, "stop-after 0\n");
    const struct {
        const char *arguments;
        const char *output;
    } cases[] = {
        {"boxes Office", "boxes unknown (device did not answer: no answer in time)\n"},
        {"box-status Office", "box access unknown (device did not answer: no answer in time) (1)\n"},
        {"box-password Office 2", "box 2: unknown (device did not answer: no answer in time)\n"},
    };
    for (const auto &c : cases) {
        const mfptest::ToolRun run =
            mfptest::RunCommandLine("MFP_UI=headless " + mfptest::MfpctlCommand() + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

}  // namespace
