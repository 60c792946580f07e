// DseMonitorJobA through libtolsen.so: the record and the event of one job, the lines and
// situations that hand nothing off, the brand's discovery cache; then whole hand-offs as the
// driver starts them (rundll, one process per job) with jobwatch as the monitor.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <regex>
#include <set>
#include <string>

#include "mirvale_library.h"
#include "mfpwin.h"
#include "platform/registry_value_read.h"
#include "printer_setup.h"
#include "temp_root.h"
#include "tool_run.h"

using namespace libstest;
using namespace addresstest;

namespace {

using HandOffExport = void (*)(HWND, HINSTANCE, char *, int);

// The monitor creates this event, and a hand-off sets it. The 64-job test polls until the event
// exists, which tells it that jobwatch is up.
constexpr const char *kEventName = "KVJOBWATCH_MONITOR_DOCUMENT";
// Path under HKEY_CURRENT_USER. Each subkey is named by a submission ID and holds the Printer and
// Address text values.
const std::string kSubmissions = "Software\\Varnak Orbel\\Submissions";

struct Record {
    bool present = false;
    std::string printer;
    std::string address;
};

// When the ID's key cannot be opened, the result has present set to false. A value that cannot be
// read as text comes back as "<missing>", so a failed comparison shows that word rather than an
// empty string.
Record ReadRecord(const std::string &id)
{
    Record record;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (kSubmissions + "\\" + id).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return record;
    record.present = true;
    record.printer = mfpwin::ReadRegistryText(key, "Printer").value_or("<missing>");
    record.address = mfpwin::ReadRegistryText(key, "Address").value_or("<missing>");
    RegCloseKey(key);
    return record;
}

// Enumerating index 0 succeeds only when at least one record subkey exists. A Submissions key that
// cannot be opened counts as having none.
bool HasSubmissions()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSubmissions.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    char name[256];
    DWORD length = sizeof name;
    const bool any = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return any;
}

class JobHandOffTest : public ::testing::Test {
protected:
    // root_ is declared first, so it is constructed before this body runs. "Cached" resolves
    // through the discovery cache, with a different address for brand 0 and for brand 3. "Lost" is
    // cached under a host name that cannot resolve.
    JobHandOffTest()
    {
        AddTcpIpPort("Office_TCP", "", "localhost");
        AddLocalPrinter("Office", "Office_TCP");
        AddLocalPrinter("Cached", "IP_printer7");
        AddDiscoveryEntry(0, "IP_printer7", "10.0.0.70");
        AddDiscoveryEntry(3, "IP_printer7", "10.0.0.73");
        AddLocalPrinter("Lost", "IP_nowhere");
        AddDiscoveryEntry(0, "IP_nowhere", "no-such-host.invalid");
    }
    ~JobHandOffTest() override
    {
        if (event_ != nullptr) CloseHandle(event_);
    }

    // The event is created auto-reset (FALSE) and unsignalled. A successful wait on it therefore
    // also clears it.
    void StartMonitor() { event_ = CreateEventA(nullptr, FALSE, FALSE, kEventName); }
    // The wait has a zero timeout, so it never blocks. Because the wait clears the auto-reset
    // event, each case sees only its own hand-off.
    bool EventWasSet() const { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }
    // The export takes a writable char pointer, so the line is copied into a local string first.
    void HandOff(const std::string &commandLine)
    {
        std::string text = commandLine;
        handOff_(nullptr, nullptr, text.data(), SW_SHOWNORMAL);
    }

    mfptest::TempRoot root_;
    LoadedLibrary tolsen_{"libtolsen.so"};
    // tolsen_ is declared before this member, so the library is loaded before Find looks up the
    // export.
    HandOffExport handOff_ = tolsen_.Find<HandOffExport>("DseMonitorJobA");
    HANDLE event_ = nullptr;
};

TEST_F(JobHandOffTest, RecordsTheJobAndSetsTheEvent)
{
    StartMonitor();
    ASSERT_NE(event_, nullptr);
    // "Cached,job-4,7" has no cache entry for brand 7, yet it is expected to get brand 0's
    // 10.0.0.70. "Office" resolves localhost, so its address is stored as 127.0.0.1.
    const struct {
        const char *commandLine;
        const char *id;
        const char *printer;
        const char *address;
    } cases[] = {
        {"Office,job-1,0", "job-1", "Office", "127.0.0.1"},  // host name stored numerically
        {"Cached,job-2,0", "job-2", "Cached", "10.0.0.70"},
        {"Cached,job-3,3", "job-3", "Cached", "10.0.0.73"},  // partner brand's cache
        {"Cached,job-4,7", "job-4", "Cached", "10.0.0.70"},
        {",Office,,job-5,0,", "job-5", "Office", "127.0.0.1"},
    };
    // The EventWasSet check of one case clears the event before the next case runs.
    for (const auto &c : cases) {
        HandOff(c.commandLine);
        EXPECT_TRUE(EventWasSet()) << c.commandLine;
        const Record record = ReadRecord(c.id);
        EXPECT_TRUE(record.present) << c.commandLine;
        EXPECT_EQ(record.printer, c.printer) << c.commandLine;
        EXPECT_EQ(record.address, c.address) << c.commandLine;
    }
}

TEST_F(JobHandOffTest, NothingHandedOff)
{
    // Without the monitor nothing is written, even for a good line.
    HandOff("Office,job-1,0");
    // No event exists yet, so even a well-formed line leaves no record.
    EXPECT_FALSE(HasSubmissions());

    StartMonitor();
    // Each of these lines must fail before anything is written: a bad field count, an address with
    // no numeric form, an unknown printer, a 300-character brand field, or an ID holding a
    // backslash.
    const std::string lines[] = {
        "",
        "Office,job-1",
        "Office,job-1,0,extra",
        "Lost,job-1,0",     // no numeric form of the address
        "Nowhere,job-1,0",  // no such printer
        "Office,job-1," + std::string(300, '0'),
        "Office,a\\b,0",
    };
    for (const std::string &line : lines) {
        HandOff(line);
        EXPECT_FALSE(EventWasSet()) << line;
    }
    // A null command line with a zero show flag must also leave the event unset.
    handOff_(nullptr, nullptr, nullptr, 0);
    EXPECT_FALSE(EventWasSet());
    EXPECT_FALSE(HasSubmissions());
}

// rundll's exit code and messages, and jobwatch's account of each job.
std::string Tool(const char *name) { return mfptest::ShellQuote((mfptest::BuildDir() / "bin" / name).string()); }

// The expected exit codes are 2 for usage errors, 1 when the library or entry point cannot be
// found or the entry refuses its line, and 0 when the hand-off ran.
TEST_F(JobHandOffTest, RundllFindsLibraryAndEntry)
{
    const struct {
        std::string arguments;
        int exitCode;
        const char *message;
    } cases[] = {
        {"", 2, "usage: rundll"},
        {"libtolsen.so", 2, "usage: rundll"},
        {"libnosuch.so,DseMonitorJobA x", 1, "cannot load libnosuch.so"},
        {"libtolsen.so,NoSuchEntry x", 1, "has no entry point NoSuchEntry"},
        {"libtolsen.so,DseMonitorJobA Office,job-r,0", 0, ""},
        // An ID that a failed command left empty: two fields, which the entry refuses.
        {"libtolsen.so,DseMonitorJobA Office,,0", 1, "DseMonitorJobA refused its command line \"Office,,0\""},
    };
    // Only the job-r case can write a record. The event is checked once, after all cases, so this
    // shows that at least one hand-off set it.
    StartMonitor();
    for (const auto &c : cases) {
        const mfptest::ToolRun run = mfptest::RunCommandLine(Tool("rundll") + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_TRUE(EventWasSet());
    EXPECT_EQ(ReadRecord("job-r").address, "127.0.0.1");
}

// The same command runs twice. Without a monitor, submit exits 1 and leaves no record. With one,
// it exits 0, prints a 36-character ID in its JSON output, and the record is keyed by that ID.
TEST_F(JobHandOffTest, MfpctlSubmitHandsOffANewId)
{
    const std::string command = mfptest::MfpctlCommand() + " submit Office --json 2>&1";
    const mfptest::ToolRun alone = mfptest::RunCommandLine(command);
    EXPECT_EQ(alone.exitCode, 1) << alone.output;
    EXPECT_FALSE(HasSubmissions());

    StartMonitor();
    const mfptest::ToolRun run = mfptest::RunCommandLine(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::smatch id;
    ASSERT_TRUE(std::regex_search(run.output, id, std::regex(R"re("submissionId": "([0-9a-f-]{36})")re")))
        << run.output;
    EXPECT_TRUE(EventWasSet());
    EXPECT_EQ(ReadRecord(id[1]).printer, "Office");
}

// A timeout whose milliseconds would not fit the wait is refused, not taken as a short one.
TEST(JobHandOffProcesses, MonitorRefusesATimeoutOutOfRange)
{
    mfptest::TempRoot root;
    // 4294967 seconds is 4294967000 ms, which still fits the 32-bit maximum of 4294967295. 4294968
    // seconds is 4294968000 ms, which does not. The 20-digit value overflows any integer type, and
    // -1 is negative.
    for (const char *seconds : {"4294968", "99999999999999999999", "-1"}) {
        const mfptest::ToolRun run =
            mfptest::RunCommandLine(Tool("jobwatch") + " watch --count 1 --timeout " + seconds + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << seconds;
        EXPECT_EQ(run.output, std::string("jobwatch: --timeout takes 0 to 4294967 seconds, not ") + seconds + "\n");
    }
}

TEST(JobHandOffProcesses, SixtyFourJobsAtOnceReachTheMonitorOnce)
{
    mfptest::TempRoot root;
    AddTcpIpPort("Office_TCP", "", "localhost");
    AddLocalPrinter("Office", "Office_TCP");
    constexpr int kJobs = 64;

    // jobwatch stops after 64 records or 60 seconds. Its stderr is discarded, so the pipe carries
    // only the JSON lines.
    FILE *monitor = popen((Tool("jobwatch") + " watch --json --count 64 --timeout 60 2>/dev/null").c_str(), "r");
    ASSERT_NE(monitor, nullptr);
    // The monitor is up once its event exists.
    HANDLE event = nullptr;
    // The loop polls at most 500 times, 10 ms apart, so about 5 seconds, for the event to exist.
    // No job is started before then.
    for (int i = 0; i < 500 && event == nullptr; ++i) {
        event = OpenEventA(EVENT_ALL_ACCESS, FALSE, kEventName);
        if (event == nullptr) Sleep(10);
    }
    ASSERT_NE(event, nullptr);
    CloseHandle(event);

    std::string jobs;
    // Each rundll runs in the background of one shell, and the trailing "wait" joins all 64, so
    // their hand-offs race each other.
    for (int i = 0; i < kJobs; ++i)
        jobs += Tool("rundll") + " libtolsen.so,DseMonitorJobA Office,job-" + std::to_string(i) + ",0 & ";
    EXPECT_EQ(mfptest::RunCommandLine(jobs + "wait").exitCode, 0);

    std::string output;
    char chunk[4096];
    // fread returns 0 once jobwatch has exited and closed the pipe.
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, monitor)) > 0;) output.append(chunk, n);
    EXPECT_EQ(WEXITSTATUS(pclose(monitor)), 0) << output;

    std::map<std::string, int> seen;
    const std::regex record(R"re(\{"submissionId": "(job-\d+)", "printer": "Office", "address": "127\.0\.0\.1"\})re");
    // The output must contain 64 distinct IDs, each seen exactly once, so no job is lost or
    // reported twice.
    for (std::sregex_iterator it(output.begin(), output.end(), record), end; it != end; ++it) ++seen[(*it)[1]];
    EXPECT_EQ(seen.size(), static_cast<size_t>(kJobs)) << output;
    for (const auto &[id, count] : seen) EXPECT_EQ(count, 1) << id;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(output, summary, std::regex(R"re(\{"events": (\d+), "records": 64\})re"))) << output;
    // Several hand-offs may set the auto-reset event before the monitor wakes, so it only needs at
    // least one event.
    EXPECT_GE(std::stoi(summary[1]), 1);
    // The records jobwatch took are expected to be gone from the registry.
    EXPECT_FALSE(HasSubmissions());
}

}  // namespace
