// Every mfpctl device command against the demonstration device under each of devsim's faults:
// whatever the fault, a value the device did not give is printed as unknown, with the reason,
// and the command exits 1. One device per fault serves all the commands of its row, run side by
// side.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "device_fixture.h"
#include "temp_root.h"
#include "tool_run.h"

using namespace libstest;

namespace {

// Each command and how many of the values it prints rest on device reads.
const struct {
    const char *arguments;
    int values;
} kCommands[] = {
    {"model Office", 1},      {"features Office", 1}, {"policies Office", 5}, {"boxes Office", 1},
    {"box-status Office", 1}, {"hsp Office", 1},      {"profiles Office", 1}, {"config Office --no-dialog", 1},
};

int Occurrences(const std::string &text, const std::string &part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string DemoProfile()
{
    std::ifstream file(mfptest::BuildDir() / "demo" / "device.snmprec");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fault for every object the profile serves, one line each.
std::string OnEveryObject(const std::string &profile, const std::string &fault)
{
    std::istringstream lines(profile);
    std::string faults;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') faults += line.substr(0, line.find('|')) + " " + fault + "\n";
    return faults;
}

class DeviceFaultTableTest : public DeviceTest {};

TEST_F(DeviceFaultTableTest, EveryCommandTellsAFailedReadAsUnknown)
{
    const std::string profile = DemoProfile();
    ASSERT_FALSE(profile.empty());
    const struct {
        const char *name;
        std::string faults;
        const char *reason;
    } rows[] = {
        {"drop", OnEveryObject(profile, "drop"), "no answer in time"},
        {"delay beyond the timeout", OnEveryObject(profile, "delay 7000"), "no answer in time"},
        {"garble", OnEveryObject(profile, "garble"), "no answer in time"},
        {"error status", OnEveryObject(profile, "error genErr"), "it answered with an error status"},
        {"silent device", "stop-after 0\n", "no answer in time"},
    };
    for (const auto &row : rows) {
        mfptest::DevSim device(profile, row.faults);
        std::vector<mfptest::ToolRun> runs(std::size(kCommands));
        {
            std::vector<std::thread> commands;
            for (size_t i = 0; i < std::size(kCommands); ++i)
                commands.emplace_back([&, i] {
                    runs[i] =
                        mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + kCommands[i].arguments + " 2>&1");
                });
            for (std::thread &command : commands) command.join();
        }
        const std::string unknown = std::string("unknown (device did not answer: ") + row.reason + ")";
        for (size_t i = 0; i < std::size(kCommands); ++i) {
            const std::string cell = std::string(row.name) + ": " + kCommands[i].arguments + "\n" + runs[i].output;
            EXPECT_EQ(runs[i].exitCode, 1) << cell;
            EXPECT_EQ(Occurrences(runs[i].output, unknown), kCommands[i].values) << cell;
        }
    }
}

}  // namespace
