/*
 * Runs the devsim binary for one test. Start writes the profiles, fault files and fleet variants
 * from DevSimOptions into a temporary directory and builds the argument list. It spawns devsim
 * with its standard output on a pipe. The first line devsim prints is a readiness handshake that
 * carries its host and port. Only after that line parses is MFP_SNMP_PORT pointed at the port. The
 * destructor stops the process, restores or unsets the variable and removes the directory.
 */
#include "devsim_fixture.h"

#include "temp_root.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

// environ passes the test's environment unchanged to devsim.
extern char **environ;

namespace mfptest {

namespace {

void WriteFile(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Reads one line from fd within the time limit; empty when none came.
std::string ReadLine(int fd, int timeoutMs)
{
    // Reading one byte at a time leaves nothing past the newline consumed. The timeout applies to
    // each byte, so a slow line can take longer than timeoutMs in all. On timeout or end of file,
    // the part read so far is returned.
    std::string line;
    char c = 0;
    while (true) {
        pollfd watched{fd, POLLIN, 0};
        if (poll(&watched, 1, timeoutMs) <= 0 || read(fd, &c, 1) != 1) return line;
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

// The convenience constructor fills only profile and faults and keeps every other option at its
// default.
DevSim::DevSim(const std::string &profile, const std::string &faults)
{
    DevSimOptions options;
    options.profile = profile;
    options.faults = faults;
    Start(options);
}

DevSim::DevSim(const DevSimOptions &options) { Start(options); }

DevSim::~DevSim()
{
    Stop();
    if (hadPreviousPort_)
        setenv("MFP_SNMP_PORT", previousPort_.c_str(), 1);
    else
        unsetenv("MFP_SNMP_PORT");
    std::error_code ignored;
    std::filesystem::remove_all(workDir_, ignored);
}

void DevSim::Start(const DevSimOptions &options)
{
    // mkdtemp fills in the XXXXXX in place, and pattern then names the created directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "mfp-devsim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory for devsim");
    workDir_ = pattern;
    logPath_ = workDir_ / "requests.log";

    std::filesystem::path profilePath;
    // --profile gets either a single device.snmprec or a directory of <community>.snmprec files. A
    // non-empty communityProfiles wins, and profile is then not written.
    if (options.communityProfiles.empty()) {
        profilePath = workDir_ / "device.snmprec";
        WriteFile(profilePath, options.profile);
    } else {
        profilePath = workDir_ / "profiles";
        std::filesystem::create_directory(profilePath);
        for (const auto &[community, text] : options.communityProfiles)
            WriteFile(profilePath / (community + ".snmprec"), text);
    }
    // posix_spawn does not search PATH, so argv[0] is the full path under BuildDir.
    std::vector<std::string> arguments = {(BuildDir() / "bin" / "devsim").string(), "--profile", profilePath.string()};
    if (options.log) arguments.insert(arguments.end(), {"--log", logPath_.string()});
    if (!options.faults.empty()) {
        WriteFile(workDir_ / "faults.txt", options.faults);
        arguments.insert(arguments.end(), {"--faults", (workDir_ / "faults.txt").string()});
    }
    if (options.ipv6) arguments.push_back("--ipv6");
    // Fleet files are named by device number. For example, device 2 gets variants/2.snmprec and
    // variants/2.faults when those maps have entry 2.
    if (options.devices > 0) {
        const std::filesystem::path variants = workDir_ / "variants";
        std::filesystem::create_directory(variants);
        for (const auto &[device, text] : options.deviceProfiles)
            WriteFile(variants / (std::to_string(device) + ".snmprec"), text);
        for (const auto &[device, text] : options.deviceFaults)
            WriteFile(variants / (std::to_string(device) + ".faults"), text);
        arguments.insert(arguments.end(), {"--devices", std::to_string(options.devices), "--bind", options.firstAddress,
                                           "--variants", variants.string()});
    }
    arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());

    // The write end becomes the child's standard output. The parent closes its copy right after
    // spawning, so if devsim exits without a ready line, ReadLine sees end of file instead of
    // waiting out the timeout.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("cannot create a pipe for devsim");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The child closes its inherited read end.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char *> argv;
    for (std::string &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    pid_ = pid;
    // Devsim gets 10 s (per byte, as ReadLine times it) to print its ready line.
    std::string ready = ReadLine(pipeFds[0], 10000);
    close(pipeFds[0]);

    std::istringstream words(ready);
    std::string name, state, transport;
    unsigned port = 0;
    words >> name >> state >> transport >> host_ >> port;
    if (name != "devsim" || state != "ready" || port == 0 || port > 65535) {
        // The environment is still untouched here, so stopping the process is all the undoing
        // needed before throwing.
        Stop();
        throw std::runtime_error("devsim did not start (ready line: '" + ready + "')");
    }
    port_ = static_cast<unsigned short>(port);
    // The old value is saved so the destructor can restore it or unset the variable.
    if (const char *previous = std::getenv("MFP_SNMP_PORT")) {
        previousPort_ = previous;
        hadPreviousPort_ = true;
    }
    setenv("MFP_SNMP_PORT", std::to_string(port_).c_str(), 1);
}

// The log is read fresh on each call. With logging off, no file exists and the result is empty.
std::vector<std::string> DevSim::RequestLog() const
{
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// SIGTERM, then a blocking wait with no time limit.
void DevSim::Stop()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace mfptest
