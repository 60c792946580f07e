/*
 * Runs a private cupsd for one test. The constructor builds a temporary tree and links the
 * installed CUPS helpers into it. Each backend scheme is a stub, and CUPS_SERVERROOT is
 * redirected. It then makes up to five tries at choosing a port, writing the configuration and
 * calling Launch. Launch spawns cupsd in the foreground and polls until the port accepts a
 * connection or the child exits. Stop and Start reuse the chosen port_. The destructor stops the
 * server, restores the variable and deletes the tree.
 */
#include "cups_daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

// Handing environ to posix_spawn lets cupsd inherit the CUPS_SERVERROOT that the constructor sets
// before any launch.
extern char **environ;

namespace mfptest {

namespace {

// Schemes whose device URIs the tests give queues; cups-daemon itself ships only ipp and http.
const char *const kSchemes[] = {"socket", "lpd", "usb", "dnssd", "file", "hp", "ipp", "ipps", "http", "https"};

// The stream is checked after writing, so a failure to open or to write both throw, naming the
// path.
void WriteFile(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A port nobody listens on now: bound once on loopback and let go.
unsigned short FreeLoopbackPort()
{
    // The zeroed sin_port asks the kernel for any free port, and getsockname reads back the one it
    // chose. Closing releases the port again, so another process may take it before cupsd binds.
    // The constructor's retry loop handles that case.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot find a free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

// A completed TCP connect on loopback counts as "cupsd is listening". A refused connect means it
// is not ready yet.
bool Answers(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return connected;
}

}  // namespace

CupsDaemon::CupsDaemon()
{
    // mkdtemp rewrites the XXXXXX in place, so pattern holds the real directory name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "mfp-cupsd-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory for cupsd");
    dir_ = pattern;
    serverRoot_ = dir_ / "conf";
    for (const char *sub : {"conf", "spool", "cache", "state", "tmp", "log", "bin/backend"})
        std::filesystem::create_directories(dir_ / sub);
    // The server's own helper programs are the installed ones; only the backends are stand-ins.
    std::error_code noCupsLib;
    // With the error_code overload, a missing /usr/lib/cups skips the loop instead of throwing.
    // The backend subdirectory is not linked, so the stub directory made above stays the one cupsd
    // uses.
    for (const auto &entry : std::filesystem::directory_iterator("/usr/lib/cups", noCupsLib))
        if (entry.path().filename() != "backend")
            std::filesystem::create_symlink(entry.path(), dir_ / "bin" / entry.path().filename());
    // Every scheme's backend is a link to /bin/false, which does nothing and exits non-zero.
    for (const char *scheme : kSchemes)
        std::filesystem::create_symlink("/bin/false", dir_ / "bin" / "backend" / scheme);
    // The old value is saved before it is overwritten, so the destructor can restore it, or unset
    // the variable if it was absent.
    if (const char *previous = std::getenv("CUPS_SERVERROOT")) {
        previousServerRoot_ = previous;
        hadServerRoot_ = true;
    }
    setenv("CUPS_SERVERROOT", serverRoot_.c_str(), 1);
    // A port can be taken between choosing it and cupsd binding it: then another is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreeLoopbackPort();
        WriteConfiguration();
        if (Launch()) return;
    }
    // This is reached only after five launches failed. The error log path helps find the reason.
    throw std::runtime_error("cupsd did not start; see " + (dir_ / "log" / "error_log").string());
}

CupsDaemon::~CupsDaemon()
{
    // Stopping comes first, so cupsd is no longer running when its directory tree is removed.
    Stop();
    if (hadServerRoot_)
        setenv("CUPS_SERVERROOT", previousServerRoot_.c_str(), 1);
    else
        unsetenv("CUPS_SERVERROOT");
    std::error_code ignored;
    // The error_code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ignored);
}

std::string CupsDaemon::Server() const { return "127.0.0.1:" + std::to_string(port_); }

void CupsDaemon::WriteConfiguration() const
{
    // Anyone on loopback may do anything: the server is the test's alone.
    WriteFile(serverRoot_ / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                              "\n"
                                              "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                              "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                                              "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // cups-files.conf puts every directory and log cupsd writes under dir_. ServerBin points at
    // the bin tree with the linked helpers and the stub backends.
    const std::string d = dir_.string();
    WriteFile(serverRoot_ / "cups-files.conf",
              "ServerRoot " + serverRoot_.string() + "\nServerBin " + d + "/bin\nRequestRoot " + d +
                  "/spool\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                  "/state/printcap\nServerKeychain " + d + "/ssl\n");
}

bool CupsDaemon::Launch()
{
    // posix_spawn takes non-const char*, so the arguments live in local strings whose data() stays
    // valid through the call. -f keeps cupsd in the foreground, so pid_ is the server itself and
    // waitpid sees it exit.
    std::string program = "/usr/sbin/cupsd", foreground = "-f", config = "-c", files = "-s";
    std::string cupsdConf = (serverRoot_ / "cupsd.conf").string(),
                filesConf = (serverRoot_ / "cups-files.conf").string();
    char *argv[] = {program.data(), foreground.data(), config.data(), cupsdConf.data(),
                    files.data(),   filesConf.data(),  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is appended to log/stdout, and the dup2 below sends standard error to the
    // same file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir_ / "log" / "stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only a failure to spawn at all throws. A cupsd that starts and then exits returns false, so
    // the constructor can try another port.
    if (spawned != 0) throw std::runtime_error("cannot start /usr/sbin/cupsd (is cups-daemon installed?)");
    pid_ = pid;
    // The port is polled every 20 ms for up to 15 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Answers(port_)) return true;
        int status = 0;
        // WNOHANG returns the pid once the child has exited and been reaped. pid_ is cleared then,
        // so Stop never signals a reaped process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // On timeout the still-running child is stopped, and the caller sees an ordinary failure.
    Stop();
    return false;
}

void CupsDaemon::Start()
{
    // Start does nothing while a server runs. A relaunch reuses port_ and the configuration
    // already written.
    if (pid_ > 0) return;
    if (!Launch()) throw std::runtime_error("cupsd did not start again on port " + std::to_string(port_));
}

void CupsDaemon::Stop()
{
    if (pid_ <= 0) return;
    // SIGTERM first, then the exit is polled every 10 ms. After 10 s comes SIGKILL and a blocking
    // wait. A waitpid error (-1) also ends the loop.
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

ToolRun CupsDaemon::Lpadmin(const std::vector<std::string> &args) const
{
    // Each argument is single-quoted, so spaces and shell characters reach lpadmin as one word.
    // 2>&1 merges its error output into the captured text.
    std::string line = "lpadmin -h " + ShellQuote(Server());
    for (const std::string &arg : args) line += " " + ShellQuote(arg);
    return RunCommandLine(line + " 2>&1");
}

void CupsDaemon::SetSnmpCommunity(const std::string &community) const
{
    // The whole snmp.conf is replaced each time. Only the community changes, and it is written
    // unquoted after "Community ".
    WriteFile(serverRoot_ / "snmp.conf", "# CUPS SNMP settings\nAddress @LOCAL\nCommunity " + community + "\n");
}

}  // namespace mfptest
