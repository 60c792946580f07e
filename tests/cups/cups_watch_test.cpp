// mfpctl cups watch against a real cupsd: it follows queues added, changed and deleted with
// lpadmin, syncs once after the server restarts, and a queue added on the simulated device can
// be asked by its name moments later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "cups_fixture.h"
#include "devsim_fixture.h"

extern char **environ;

using mfptest::BuildDir;
using mfptest::DevSim;
using mfptest::RunMfpctl;
using mfptest::ToolRun;

namespace cupstest {

namespace {

using Clock = std::chrono::steady_clock;

// Every wait of these tests is bounded; the limit is far above what a watch needs (about a
// second), so that a loaded machine does not fail them.
constexpr auto kWaitLimit = std::chrono::seconds(20);

bool WaitFor(const std::function<bool()> &condition)
{
    const auto deadline = Clock::now() + kWaitLimit;
    while (Clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// "mfpctl cups watch" as a child process, its output in a file; stopped with SIGTERM.
class WatchProcess {
public:
    WatchProcess(const std::string &server, const std::filesystem::path &log) : log_(log)
    {
        std::vector<std::string> args = {(BuildDir() / "bin" / "mfpctl").string(), "cups", "watch", "--server", server};
        std::vector<char *> argv;
        for (std::string &arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~WatchProcess() { Stop(); }

    // The exit code after SIGTERM; -1 when it did not end within the limit.
    int Stop()
    {
        if (pid_ <= 0) return exitCode_;
        kill(pid_, SIGTERM);
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        exitCode_ = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

    std::string Output() const
    {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // How many syncs the watch has reported.
    int Syncs() const
    {
        int count = 0;
        const std::string text = Output();
        for (size_t at = text.find(" synced: "); at != std::string::npos; at = text.find(" synced: ", at + 1)) ++count;
        return count;
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

}  // namespace

using CupsWatchTest = CupsSyncTest;

TEST_F(CupsWatchTest, FollowsQueuesAddedChangedAndDeletedAndSyncsOnceAfterARestart)
{
    Lpadmin({"-p", "Early", "-v", "socket://127.0.0.1", "-E"});
    WatchProcess watch(cups_->Server(), root_.Path() / "watch.log");
    ASSERT_TRUE(WaitFor([] { return Printer("Early").has_value(); })) << watch.Output();

    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.2", "-D", "first", "-E"});
    ASSERT_TRUE(WaitFor([] { return Printer("Office").has_value(); })) << watch.Output();
    Lpadmin({"-p", "Office", "-D", "second", "-v", "lpd://127.0.0.3/q"});
    EXPECT_TRUE(WaitFor([] { return Printer("Office") && Printer("Office")->comment == "second"; })) << watch.Output();
    EXPECT_EQ(Printer("Office")->port, "IP_127.0.0.3");
    Lpadmin({"-x", "Early"});
    EXPECT_TRUE(WaitFor([] { return !Printer("Early").has_value(); })) << watch.Output();

    // A queue added while the server is down, by its configuration file, comes with no event:
    // only the sync after the restart can find it.
    const int syncsBefore = watch.Syncs();
    cups_->Stop();
    {
        std::ofstream printers(cups_->ServerRoot() / "printers.conf", std::ios::app);
        printers << "<Printer Offline>\nDeviceURI socket://127.0.0.7\nState Idle\nType 4\nAccepting Yes\n"
                    "</Printer>\n";
    }
    ASSERT_TRUE(WaitFor([&] { return watch.Output().find("does not answer") != std::string::npos; })) << watch.Output();
    cups_->Start();
    EXPECT_TRUE(WaitFor([] { return Printer("Offline").has_value(); })) << watch.Output();
    EXPECT_TRUE(Printer("Office").has_value());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(watch.Syncs(), syncsBefore + 1) << watch.Output();

    EXPECT_EQ(watch.Stop(), 0);
    EXPECT_THAT(watch.Output(), testing::HasSubstr("stopped"));
}

TEST_F(CupsWatchTest, AQueueAddedOnTheDeviceIsAskedByItsNameMomentsLater)
{
    std::ifstream profileFile(BuildDir() / "demo" / "device.snmprec");
    std::stringstream profile;
    profile << profileFile.rdbuf();
    DevSim device(profile.str());
    WatchProcess watch(cups_->Server(), root_.Path() / "watch.log");
    ASSERT_TRUE(WaitFor([&] { return watch.Syncs() > 0; })) << watch.Output();

    const auto added = Clock::now();
    Lpadmin({"-p", "Lumora", "-v", "socket://127.0.0.1:9100", "-D", "Lumora 940", "-E"});
    ToolRun answer;
    ASSERT_TRUE(WaitFor([&] {
        answer = RunMfpctl({"model", "Lumora"});
        return answer.exitCode == 0;
    })) << answer.output
        << watch.Output();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - added);
    RecordProperty("queue_to_answer_ms", static_cast<int>(elapsed.count()));
    EXPECT_EQ(answer.output, "model 1 (listed device family)\n");
    EXPECT_FALSE(device.RequestLog().empty());
}

}  // namespace cupstest
