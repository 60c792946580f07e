// The SNMP engine under the libraries and devsim keeps to itself: on a machine where net-snmp's
// persistent directory does not exist yet, asking a device creates no directory or file outside
// the emulated root and prints nothing the command did not mean to print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "device_fixture.h"
#include "tool_run.h"

using namespace libstest;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : name_(name)
    {
        if (const char *old = std::getenv(name)) previous_ = old, hadPrevious_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (hadPrevious_) {
            setenv(name_, previous_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char *name_;
    std::string previous_;
    bool hadPrevious_ = false;
};

class QuietEngineTest : public DeviceTest {};

TEST_F(QuietEngineTest, AskingADeviceLeavesNothingBehindAndPrintsOnlyTheAnswer)
{
    const fs::path home = root_.Path() / "home";
    const fs::path persistent = root_.Path() / "net-snmp-state";  // does not exist yet
    fs::create_directories(home);
    ScopedEnv homeVariable("HOME", home.string());
    ScopedEnv persistentVariable("SNMP_PERSISTENT_DIR", persistent.string());

    mfptest::DevSim device(SysObjectIdLine("2.3.14.1"));
    const mfptest::ToolRun run = mfptest::RunCommandLine(mfptest::MfpctlCommand() + " model Office 2>&1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "model 1 (listed device family)\n");
    EXPECT_FALSE(fs::exists(persistent));
    EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
