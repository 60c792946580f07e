/*
 * Runs snmpsimd as a child process that serves the given per-community profiles on a loopback UDP
 * port, so tests can compare it with devsim. The constructor writes each profile to
 * <community>.snmprec in a new temporary directory and picks a port. It then spawns the responder
 * with its output sent to a file, and polls it with SNMP requests until one is answered or 30 s
 * pass; Ready() reports the outcome. The destructor terminates and reaps the child and deletes the
 * directory.
 */
#include "snmpsim_agent.h"

#include "snmp/snmp_pp.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char **environ;

namespace {

const char *const kResponder = "/usr/bin/snmpsimd";

// Binding to port 0 on loopback lets the kernel pick a free port. The port is read back before the
// socket is closed so the responder can take it.
unsigned short FreeUdpPort()
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    bind(fd, reinterpret_cast<sockaddr *>(&local), length);
    getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length);
    close(fd);
    return ntohs(local.sin_port);
}

// One getnext from 1.3.6 with a single 0.5 s attempt; any success means the responder is serving
// this community.
bool Answers(unsigned short port, const std::string &community)
{
    int status = 0;
    Snmp session(status);
    CTarget target(IpAddress("127.0.0.1"));
    target.SetPort(port);
    target.set_timeout(50);
    target.set_retry(0);
    target.set_readcommunity(OctetStr(community.c_str()));
    Pdu pdu;
    pdu += Vb(Oid("1.3.6"));
    return session.get_next(pdu, target) == SNMP_CLASS_SUCCESS;
}

}  // namespace

bool SnmpSimAgent::Installed() { return access(kResponder, X_OK) == 0; }

SnmpSimAgent::SnmpSimAgent(const std::map<std::string, std::string> &communityProfiles)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mfp-snmpsim-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory for snmpsim");
    workDir_ = pattern;
    // The responder drops its privileges when started as root: its data must stay readable and
    // its cache writable for that user.
    using std::filesystem::perms;
    // perms::all without group and others write is 0755: readable and searchable by the dropped
    // user, writable only by the owner.
    std::filesystem::permissions(workDir_, perms::all & ~perms::group_write & ~perms::others_write);
    std::filesystem::path data = workDir_ / "data";
    std::filesystem::path cache = workDir_ / "cache";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(cache);
    // The cache is opened to everyone so the dropped user can write there.
    std::filesystem::permissions(cache, perms::all);
    for (const auto &[community, text] : communityProfiles) {
        // The responder picks the data file by community name, so each community's text goes into
        // its own file.
        std::ofstream(data / (community + ".snmprec")) << text;
    }
    port_ = FreeUdpPort();
    std::vector<std::string> arguments = {kResponder, "--data-dir=" + data.string(), "--cache-dir=" + cache.string(),
                                          "--agent-udpv4-endpoint=127.0.0.1:" + std::to_string(port_),
                                          "--logging-method=file:" + (workDir_ / "snmpsim.log").string()};
    if (geteuid() == 0) {
        arguments.push_back("--process-user=nobody");
        arguments.push_back("--process-group=nogroup");
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string output = (workDir_ / "snmpsim.out").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // stderr goes to the same file as stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, kResponder, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On spawn failure the constructor returns without polling, leaving ready_ as initialised.
    if (spawned != 0) return;
    pid_ = pid;
    // Readiness is probed with the first community in key order, or with public when there are
    // none.
    const std::string anyCommunity = communityProfiles.empty() ? "public" : communityProfiles.begin()->first;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready_ && std::chrono::steady_clock::now() < deadline) {
        ready_ = Answers(port_, anyCommunity);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

SnmpSimAgent::~SnmpSimAgent()
{
    if (pid_ > 0) {
        // SIGTERM, then a blocking waitpid, so the child has exited before the directory is
        // removed.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(workDir_, ignored);
}
