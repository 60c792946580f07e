// mfpctl schedule, dept-code, din and check-dept as a script calls them: answers given as
// options, refused answers cancelled rather than left hanging, output and exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "device_fixture.h"
#include "tool_run.h"

using namespace libstest;

namespace {

// check-dept appends ".<code>" to this column. The device holds -1 for 12345, which the cases
// treat as not known, and 7 for 54321.
const std::string kColumn = "2.3.50.1.3.21.4.1.2.1";

class JobOptionCommandsTest : public DeviceTest {
protected:
    // The time zone and language are fixed so dates and messages come out in the fixed format
    // expected below. LC_ALL and LC_TIME are unset because either would take precedence over LANG.
    JobOptionCommandsTest()
    {
        setenv("TZ", "Europe/Warsaw", 1);
        setenv("LANG", "pl_PL.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_TIME");
    }
    ~JobOptionCommandsTest() override { unsetenv("TZ"); }
};

mfptest::ToolRun Mfpctl(const std::string &arguments)
{
    // 2>&1 puts the "mfpctl:" error line in front of the JSON in one output, as the dept-code case
    // expects.
    return mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + arguments + " 2>&1");
}

TEST_F(JobOptionCommandsTest, DialogsAnsweredFromTheCommandLine)
{
    const struct {
        const char *arguments;
        int exitCode;
        const char *output;
    } cases[] = {
        {"schedule --digits --date 2030-05-06 --time 14:07", 0, "confirmed\n06.05.2030 14:07\n20300506 1407\n"},
        {"schedule --range-mode 0 --date 2030-01-02 --time 03:04 --json", 0,
         "{\"confirmed\": true, \"display\": \"02.01.2030 03:04\", \"stamp\": \"T1893549840\", \"messages\": []}\n"},
        {"dept-code --initial 12 --code 54321", 0, "confirmed\n54321\n"},
        {"dept-code --code 00000 --json", 1,
         "mfpctl: Nieprawidłowy kod departamentu: the answer was not accepted; cancelled\n"
         "{\"confirmed\": false, \"code\": \"\", \"messages\": []}\n"},
        {"din --initial 11111 --din 54321", 0, "confirmed\n54321\n"},
        {"din --allocated --din 13579 --json", 0, "{\"confirmed\": true, \"din\": \"13579\", \"messages\": []}\n"},
        {"din --initial 11111", 3, "cancelled\n"},
        {"din --initial 1 --allocated", 2, ""},
        {"schedule --digits --range-mode 1", 2, ""},
        {"schedule --time 25:00", 2, ""},
    };
    for (const auto &c : cases) {
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        // Usage errors (exit code 2) have their output left unchecked.
        if (c.exitCode != 2) {
            EXPECT_EQ(run.output, c.output) << c.arguments;
        }
    }
}

TEST_F(JobOptionCommandsTest, AnElapsedScheduleIsRefusedAndCancelled)
{
    // Today at midnight: a date the dialog offers, a moment already past.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At exactly midnight, 00:00 today would be the current minute rather than a past one.
    if (local.tm_hour == 0 && local.tm_min == 0) GTEST_SKIP() << "midnight is the current minute";
    // 16 bytes hold "YYYY-MM-DD" and its terminator.
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &local);
    const mfptest::ToolRun run = Mfpctl(std::string("schedule --date ") + today + " --time 00:00 --json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Scheduled time has already elapsed."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"confirmed\": false"), std::string::npos) << run.output;
}

// A date the dialog does not take is an error naming it, never a confirmation of another date.
TEST_F(JobOptionCommandsTest, ADateTheDialogRefusesIsAnError)
{
    const struct {
        const char *arguments;
        const char *named;
    } cases[] = {
        {"schedule --date 2030-02-30 --time 10:00", "mfpctl: the date 2030-02-30 is no day of the calendar\n"},
        {"schedule --digits --date 2038-01-18 --json",
         "mfpctl: the dialog refused the date 2038-01-18 (the dialog offers "},
        {"schedule --range-mode 0 --date 2099-12-31",
         "mfpctl: the dialog refused the date 2099-12-31 (the dialog offers "},
        // Range mode 1 ends a month from today; a year on is beyond it.
        {"schedule --date 2037-06-01", "mfpctl: the dialog refused the date 2037-06-01 (the dialog offers "},
    };
    for (const auto &c : cases) {
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << "\n" << run.output;
        // A refusal must show no confirmation in either the text or the JSON form.
        EXPECT_EQ(run.output.find("confirmed\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\"confirmed\": true"), std::string::npos) << run.output;
    }
}

TEST_F(JobOptionCommandsTest, CheckDeptAgainstTheDevice)
{
    mfptest::DevSim device(VendorLine(kColumn + ".12345", "2", "-1") + VendorLine(kColumn + ".54321", "2", "7"));
    const struct {
        const char *arguments;
        int exitCode;
        const char *output;
    } cases[] = {
        {"check-dept Office 54321", 0, "dept-code 54321: known\n"},
        {"check-dept Office 12345 --code 54321", 0, "dept-code 54321: known\n"},
        {"check-dept Office 12345 --json", 3,
         "{\"printer\": \"Office\", \"result\": 0, \"state\": \"not known (cancelled)\", \"code\": \"12345\", "
         "\"lastError\": 0, \"messages\": []}\n"},
        {"check-dept 'No such printer' 12345", 1, "mfpctl: no printer named 'No such printer'\n"},
        // A code that is no number is not sent: neither a connection failure nor "not known".
        {"check-dept Office 12a", 1, "dept-code 12a: not a department code (digits only; not asked)\n"},
        {"check-dept Office 5432l --code 54321", 0, "dept-code 54321: known\n"},
    };
    for (const auto &c : cases) {
        // "--code" replaces the positional code, so "5432l" is never checked and 54321 is asked
        // instead.
        const mfptest::ToolRun run = Mfpctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    // Once the device is stopped, the same query must fail with exit code 1 and report both the
    // timeout and the localized connection message.
    device.Stop();
    const mfptest::ToolRun silent = Mfpctl("check-dept Office 12345");
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_NE(silent.output.find("unknown (device did not answer: no answer in time)"), std::string::npos)
        << silent.output;
    EXPECT_NE(silent.output.find("Nie można podłączyć się do urządzenia MFP"), std::string::npos) << silent.output;
}

}  // namespace
