// mfpctl model, features and policies as a script calls them, against the simulated device:
// output, JSON members and exit codes that tell a "no" from a failure.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

mfptest::ToolRun Mfpctl(const std::string &arguments)
{
    // Standard error is merged into standard output, so error messages are compared together with
    // the answers.
    return mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + arguments + " 2>&1");
}

// Family 14 gives model 1, with F off and M on, i.e. "ffmt". All three department-code gates pass,
// so dept-code is on. User account is 2, so off. Confirm is 0, so off. Black-free is 3, so on.
// Private password is 3 where 4 is needed, so off.
const std::string kDevice =
    SysObjectIdLine("2.3.14.1") + VendorLine("2.3.50.1.2.4.1.11.1.1", "2", "1") +
    VendorLine("2.3.50.1.3.21.3.1.10.1.1", "2", "3") + VendorLine("2.3.50.1.3.21.3.1.9.1.1", "2", "3") +
    VendorLine("2.3.50.1.3.4.1.1.4.1.9124.0", "4", "1") + VendorLine("2.3.50.1.3.21.7.1.2.1.1", "2", "2") +
    VendorLine("2.3.50.1.3.4.1.1.4.1.3847.0", "4", "0") + VendorLine("2.3.50.1.2.4.1.39.1.1", "2", "3") +
    VendorLine("2.3.50.1.2.4.1.49.1.1", "2", "3");

class QuestionCommandsTest : public DeviceTest {};

TEST_F(QuestionCommandsTest, AnswersOutputAndExitCodes)
{
    // "Usb" has no device address, which the last two cases report as result 10.
    addresstest::AddLocalPrinter("Usb", "USB001");
    mfptest::DevSim device(kDevice);
    // Exit 0 comes with an answer, 1 with a failure. Exit 3 comes when the one policy asked is
    // off, and, in the test below, when the model is not in a listed family. A mixed policies
    // listing and an "ffmt" feature code still exit 0.
    const struct {
        const char *arguments;
        int exitCode;
        const char *output;
    } cases[] = {
        {"model Office", 0, "model 1 (listed device family)\n"},
        {"model Office --brand 3 --json", 0,
         "{\"printer\": \"Office\", \"model\": 1, \"listedFamily\": true, \"messages\": []}\n"},
        {"features Office", 0, "features ffmt\nF no\nM yes\n"},
        {"features Office --json", 0,
         "{\"printer\": \"Office\", \"code\": \"ffmt\", \"F\": false, \"M\": true, \"messages\": []}\n"},
        {"policies Office", 0,
         "dept-code        on         department codes enforced\n"
         "user-account     off        user accounts enforced\n"
         "confirm-dialog   off        confirmation dialog enforced\n"
         "black-free       on         black-free mode\n"
         "private-password off        private-print password encryption\n"},
        {"policies Office --policy dept-code", 0, "dept-code        on         department codes enforced\n"},
        {"policies Office --policy private-password --json", 3,
         "{\"printer\": \"Office\", \"policies\": [{\"name\": \"private-password\", \"export\": "
         "\"IsPrivPasswordEncryptEnabled\", \"value\": 0, \"state\": \"off\"}], \"messages\": []}\n"},
        {"model 'No such printer'", 1, "mfpctl: no printer named 'No such printer'\n"},
        {"features Usb", 1, "mfpctl: no device address for printer 'Usb' (result 10; see mfpctl resolve)\n"},
        {"policies Usb --json", 1, "mfpctl: no device address for printer 'Usb' (result 10; see mfpctl resolve)\n"},
    };
    // Each case runs mfpctl as a separate process against the same device.
    for (const auto &c : cases) {
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

// A value that stands in for a failed read is shown as unknown with the reason, and the command
// fails: it never reads as "off", "no" or "not listed".
TEST_F(QuestionCommandsTest, FailedReadsAreUnknown)
{
    // Fault lines name vendor objects as this prefix plus the same relative numbers the profile
    // uses; sysObjectID is named by its full standard number. "stop-after 0" leaves the device
    // silent from the first request.
    const std::string prefix = mfpaddress::VendorOid("");
    const struct {
        std::string faults;
        const char *arguments;
        const char *output;
    } cases[] = {
        {prefix + "2.3.50.1.3.4.1.1.4.1.3847.0 error 18\n", "policies Office --policy confirm-dialog",
         "confirm-dialog   unknown (device did not answer: it answered with an error status) confirmation "
         "dialog enforced\n"},
        {prefix + "2.3.50.1.2.4.1.39.1.1 error noSuchName\n", "policies Office --policy black-free --json",
         "{\"printer\": \"Office\", \"policies\": [{\"name\": \"black-free\", \"export\": "
         "\"IsBlackFreeModeEnabled\", \"value\": 0, \"state\": \"unknown\", \"lastError\": 1168, \"reason\": "
         "\"the object is missing\"}], \"messages\": []}\n"},
        {prefix + "2.3.50.1.2.4.1.11.1.1 error noSuchName\n", "features Office",
         "features unknown (device did not answer: the object is missing)\n"},
        {prefix + "2.3.50.1.2.4.1.11.1.1 error 18\n", "features Office --json",
         "{\"printer\": \"Office\", \"code\": \"ftmt\", \"F\": null, \"M\": null, \"lastError\": 58, "
         "\"reason\": \"it answered with an error status\", \"messages\": []}\n"},
        {"stop-after 0\n", "model Office", "model unknown (device did not answer: no answer in time)\n"},
        {"1.3.6.1.2.1.1.2.0 error genErr\n", "model Office --json",
         "{\"printer\": \"Office\", \"model\": 0, \"listedFamily\": null, \"lastError\": 58, \"reason\": "
         "\"it answered with an error status\", \"messages\": []}\n"},
    };
    for (const auto &c : cases) {
        mfptest::DevSim device(kDevice, c.faults);
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        // Every failed read makes the command fail, in text and JSON alike.
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

TEST_F(QuestionCommandsTest, NoAndWrongUsage)
{
    // Family 17 gives model 0, a valid "no", so the model command exits 3.
    mfptest::DevSim device(SysObjectIdLine("2.3.17"));
    const struct {
        const char *arguments;
        // Exit 2 marks wrong usage: no printer, a brand that is not a number, an extra argument,
        // an unknown policy name, or options without a printer.
        int exitCode;
    } cases[] = {
        {"model Office", 3},
        {"model", 2},
        {"model Office --brand three", 2},
        {"features Office Other", 2},
        {"policies Office --policy colour", 2},
        {"policies --json", 2},
    };
    for (const auto &c : cases) EXPECT_EQ(Mfpctl(c.arguments).exitCode, c.exitCode) << c.arguments;
}

}  // namespace
