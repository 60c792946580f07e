// snmpsim, an agent nobody here wrote, loads the demonstration profile and answers from it.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/build_config.h"
#include "demo_profile.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Tries each PATH directory in order and returns the first executable of this name. An unset PATH
// falls back to /usr/bin:/bin, and an empty entry such as the middle of a::b gives a bare name,
// which is checked against the working directory.
std::optional<fs::path> FindProgram(const std::string &name)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // The condition allows start to equal the size, so a trailing colon still yields one last,
    // empty entry.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t colon = dirs.find(':', start);
        // When no colon is left, npos - start stays huge, so substr takes the rest of the string.
        fs::path candidate = fs::path(dirs.substr(start, colon - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

// A UDP port on loopback that nothing uses right now.
int FreeUdpPort()
{
    // Binding port 0 lets the kernel pick an unused port, which getsockname then reports. The
    // function returns -1 if the socket, the bind or the lookup fails.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Runs the command through the shell and returns all of its standard output, or an empty string if
// popen fails. Callers append 2>&1 so that errors are captured too.
std::string RunAndCapture(const std::string &command)
{
    std::string output;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

// snmpsimd serving one data directory on a loopback port, stopped with the object.
class Snmpsim {
public:
    Snmpsim(const fs::path &program, const fs::path &workDir, int port)
    {
        fs::create_directories(workDir / "data");
        fs::create_directories(workDir / "cache");
        // snmpsimd running as nobody reads the data and writes its index into the cache.
        fs::permissions(workDir, fs::perms::all);
        fs::permissions(workDir / "data", fs::perms::all);
        fs::permissions(workDir / "cache", fs::perms::all);

        // The agent listens only on loopback at the given port and writes its log into the cache
        // directory, which the test reads if the agent stops.
        std::vector<std::string> args = {program.string(), "--data-dir=" + (workDir / "data").string(),
                                         "--cache-dir=" + (workDir / "cache").string(),
                                         "--agent-udpv4-endpoint=127.0.0.1:" + std::to_string(port),
                                         "--logging-method=file:" + (workDir / "cache" / "snmpsimd.log").string()};
        // Only a root process is told to drop to nobody/nogroup.
        if (geteuid() == 0) {
            args.push_back("--process-user=nobody");
            args.push_back("--process-group=nogroup");
        }
        // If fork fails, pid_ stays negative, so Running reports false and the destructor does
        // nothing.
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char *> argv;
            for (auto &arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // If execv fails, the child exits at once with 127 instead of running the rest of the
            // test process, and Running then sees it end.
            _exit(127);
        }
    }
    // False once the agent process has ended (a profile it cannot load stops it at start).
    bool Running()
    {
        // WNOHANG reaps an ended agent without blocking. Setting pid_ to -1 afterwards keeps the
        // destructor from signalling a number the system may have reused.
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

    // SIGTERM stops the agent, and the blocking waitpid reaps it before the temporary directory
    // goes away.
    ~Snmpsim()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

}  // namespace

TEST(DemoProfileInSnmpsim, AnswersSysObjectIdAndPrivateObjects)
{
    auto snmpsimd = FindProgram("snmpsimd");
    if (!snmpsimd) snmpsimd = FindProgram("snmpsim-command-responder");
    auto snmpget = FindProgram("snmpget");
    // The test skips rather than fails on machines without either tool.
    if (!snmpsimd || !snmpget) GTEST_SKIP() << "snmpsim (snmpsimd) or net-snmp's snmpget is not installed";

    mfptest::TempRoot work;
    // As root snmpsimd runs as nobody, who must be able to pass through the temporary root.
    fs::permissions(work.Path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    const fs::path data = work.Path() / "sim" / "data";
    fs::create_directories(data);
    // snmpsim selects the profile by community: public.snmprec answers community "public".
    fs::copy_file(demotest::DemoProfilePath(), data / "public.snmprec");
    // Mode 0777 lets the agent, running as nobody, read the copied profile.
    fs::permissions(data / "public.snmprec", fs::perms::all);
    const int port = FreeUdpPort();
    // A port of -1 means FreeUdpPort failed.
    ASSERT_GT(port, 0);
    Snmpsim agent(*snmpsimd, work.Path() / "sim", port);

    // -On prints identifiers numerically with a leading dot, which is why the expected answers
    // start with a dot.
    const std::string vendor = MFP_VENDOR_OID;
    // net-snmp's client must not read this machine's configuration or MIB files.
    const std::string command =
        "SNMPCONFPATH='" + work.Path().string() + "' SNMP_PERSISTENT_DIR='" + work.Path().string() + "' MIBS= '" +
        snmpget->string() + "' -v1 -c public -On -t 1 -r 0 127.0.0.1:" + std::to_string(port) + " 1.3.6.1.2.1.1.2.0 " +
        vendor + ".2.3.50.1.3.23.1.1.3.1.2 " + vendor + ".2.3.50.1.3.21.4.1.2.1.99999 2>&1";
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Each attempt waits one second (-t 1, no retries). The loop retries for up to 60 seconds
    // while the agent indexes the profile and starts answering.
    while (std::chrono::steady_clock::now() < deadline) {
        // The liveness check comes first, so an agent that died on the profile fails at once and
        // shows the last 20 log lines instead of waiting out the minute.
        ASSERT_TRUE(agent.Running()) << "snmpsimd stopped:\n"
                                     << RunAndCapture("tail -n 20 '" +
                                                      (work.Path() / "sim" / "cache" / "snmpsimd.log").string() + "'");
        answer = RunAndCapture(command);
        // "OID:" appears only once the sysObjectID answer has come back.
        if (answer.find("OID:") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_NE(answer.find(".1.3.6.1.2.1.1.2.0 = OID: ." + vendor + ".2.3.16.1"), std::string::npos) << answer;
    // The second object must come back as an octet string with exactly these bytes, which shows
    // that type 4x values pass through unchanged.
    EXPECT_NE(answer.find("Hex-STRING: 4B 00 61 00 64 00 72 00 79 00"), std::string::npos) << answer;
    // The third object must be served as the integer -1, with its sign kept.
    EXPECT_NE(answer.find(".2.3.50.1.3.21.4.1.2.1.99999 = INTEGER: -1"), std::string::npos) << answer;
}
