#include "ipx_side.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "mfpwin.h"
#include "common/ascii_case.h"

namespace devsim {

namespace {

constexpr unsigned short kSnmpSocket = 0x900F;
constexpr unsigned short kLoginSocket = 0x1A0B;

// A UDP socket on a free loopback port.
int OpenLoopbackSocket(unsigned short &port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding port 0 lets the system pick a free port, and getsockname reads back which one.
    socklen_t length = sizeof local;
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(local.sin_port);
    return fd;
}

bool ParseAddress(const std::string &text, SOCKADDR_IPX &address)
{
    // 21 characters are 8 hex digits, ':' or '-', and 12 hex digits.
    if (text.size() != 21 || (text[8] != ':' && text[8] != '-')) return false;
    address = SOCKADDR_IPX{};
    address.sa_family = AF_IPX;
    for (size_t i = 0; i < 10; ++i) {
        // Byte offsets 0, 2, 4 and 6 for the network number, then 9, 11, up to 19 for the node:
        // "01020304:0a0b0c0d0e0f" gives network 01 02 03 04 and node 0a to 0f.
        const size_t at = i < 4 ? 2 * i : 9 + 2 * (i - 4);
        unsigned value = 0;
        // The isxdigit checks reject pairs that %2x would still read, such as " 1" or "+1".
        if (std::sscanf(text.substr(at, 2).c_str(), "%2x", &value) != 1 ||
            !std::isxdigit(static_cast<unsigned char>(text[at])) ||
            !std::isxdigit(static_cast<unsigned char>(text[at + 1])))
            return false;
        (i < 4 ? address.sa_netnum[i] : address.sa_nodenum[i - 4]) = static_cast<char>(value);
    }
    return true;
}

std::string Upper(std::string text) { return mfpcommon::AsciiUpperCopy(text); }

LSTATUS SetText(HKEY root, const std::string &path, const std::string &name, const std::string &value)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // The length counts the terminating zero byte of the string.
    status = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return status;
}

// The text between the first <tag> and the first </tag>; false when either is missing.
bool Element(const std::string &text, const std::string &tag, std::string &value)
{
    const size_t open = text.find("<" + tag + ">");
    const size_t close = text.find("</" + tag + ">");
    // Rejects a closing tag that comes before the end of the opening one. For "<a>x</a>" the value
    // starts at 3 and has length 4 - 0 - 1 - 2 = 1, giving "x".
    if (open == std::string::npos || close == std::string::npos || close < open + tag.size() + 2) return false;
    value = text.substr(open + tag.size() + 2, close - open - tag.size() - 2);
    return true;
}

}  // namespace

bool LoadLoginUsers(const std::string &profilePath, std::map<std::string, LoginUser> &users, std::string &error)
{
    // A path that cannot be read as a file yields no lines, so loading succeeds with no users.
    std::ifstream in(profilePath);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("#login|", 0) != 0) continue;
        std::vector<std::string> fields;
        // 7 is the length of "#login|". "#login|bob|pw|admin" splits into bob, pw and admin. The
        // password may be empty, and a later line for the same user replaces the earlier one.
        size_t start = 7;
        for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
            fields.push_back(line.substr(start, bar - start));
        fields.push_back(line.substr(start));
        if (fields.size() < 2 || fields.size() > 3 || fields[0].empty() ||
            (fields.size() == 3 && fields[2] != "admin")) {
            error = profilePath + ":" + std::to_string(number) + ": a login line is #login|USER|PASSWORD[|admin]";
            return false;
        }
        users[fields[0]] = {fields[1], fields.size() == 3};
    }
    return true;
}

std::string AnswerLogin(const std::string &text, const std::map<std::string, LoginUser> &users, std::string &logLine)
{
    std::string request, user, password;
    const bool complete =
        Element(text, "Request", request) && Element(text, "UserName", user) && Element(text, "Password", password);
    // The log line is built before any check, so malformed requests are logged too, with "?" when
    // there is no request name.
    logLine = "ipx login " + (request.empty() ? std::string("?") : request) + " " + user;
    if (!complete || (request != "ValidateUser" && request != "ValidateUserPriveledge")) return "0";
    const auto found = users.find(user);
    const bool accepted = found != users.end() && found->second.password == password &&
                          (request == "ValidateUser" || found->second.administrator);
    return accepted ? "1" : "0";
}

IpxSide::~IpxSide()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        for (const std::string &name : mappingNames_) RegDeleteValueA(key, name.c_str());
        RegCloseKey(key);
    }
    if (!sapName_.empty())
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(MFP_IPX_SERVICES_KEY) + "\\" + sapName_).c_str());
    if (snmpSocket_ >= 0) close(snmpSocket_);
    if (loginSocket_ >= 0) close(loginSocket_);
}

bool IpxSide::Open(const std::string &address, const std::string &sapName, const std::string &profilePath,
                   std::string &error)
{
    if (!ParseAddress(address, snmpAddress_)) {
        error = "--ipx takes NET:NODE (8 and 12 hex digits)";
        return false;
    }
    if (!LoadLoginUsers(profilePath, users_, error)) return false;
    // Normalizes the separator to ':' and the digits to upper case, so "0a0b0c0d-..." and
    // "0A0B0C0D:..." write the same mapping names.
    address_ = Upper(address);
    address_[8] = ':';
    // Copied before the socket numbers are set, so both addresses share the network and node.
    loginAddress_ = snmpAddress_;
    snmpAddress_.sa_socket = htons(kSnmpSocket);
    loginAddress_.sa_socket = htons(kLoginSocket);
    unsigned short snmpPort = 0, loginPort = 0;
    snmpSocket_ = OpenLoopbackSocket(snmpPort);
    loginSocket_ = OpenLoopbackSocket(loginPort);
    if (snmpSocket_ < 0 || loginSocket_ < 0) {
        error = std::string("cannot open the IPX carrier sockets: ") + std::strerror(errno);
        return false;
    }
    const std::pair<const char *, unsigned short> mapped[] = {{":900F", snmpPort}, {":1A0B", loginPort}};
    for (const auto &[socket, port] : mapped) {
        const std::string name = address_ + socket;
        if (SetText(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, name, "127.0.0.1:" + std::to_string(port)) !=
            ERROR_SUCCESS) {
            error = "cannot write the IPX mapping into the root";
            return false;
        }
        // Each name is recorded as soon as it is written, so the destructor removes it even when a
        // later step of Open fails.
        mappingNames_.push_back(name);
    }
    if (!sapName.empty()) {
        const std::string path = std::string(MFP_IPX_SERVICES_KEY) + "\\" + sapName;
        HKEY key = nullptr;
        DWORD type = 0x0923;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            error = "cannot write the SAP service into the root";
            return false;
        }
        // Recorded only after the key exists, so the destructor deletes the tree only when this
        // object created it.
        sapName_ = sapName;
        RegSetValueExA(key, "Type", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&type), sizeof type);
        RegSetValueExA(key, "Address", 0, REG_SZ, reinterpret_cast<const BYTE *>(address_.c_str()),
                       static_cast<DWORD>(address_.size() + 1));
        RegCloseKey(key);
    }
    return true;
}

void IpxSide::ServeLogin(const std::function<void(const std::string &)> &log)
{
    unsigned char datagram[2048];
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t got =
        recvfrom(loginSocket_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr *>(&peer), &peerLength);
    SOCKADDR_IPX to, from;
    const unsigned char *payload = nullptr;
    // A failed receive or a datagram that does not unframe is dropped without an answer or a log
    // line.
    const int length = got > 0 ? MfpIpxUnframe(datagram, static_cast<int>(got), &to, &from, &payload) : -1;
    if (length < 0) return;
    // The request is a text followed by a zero byte.
    const std::string text(reinterpret_cast<const char *>(payload),
                           strnlen(reinterpret_cast<const char *>(payload), static_cast<size_t>(length)));
    std::string logLine;
    const std::string reply = "<ReturnValue>" + AnswerLogin(text, users_, logLine) + "</ReturnValue>";
    log(logLine);
    unsigned char out[MFP_IPX_HEADER_SIZE + 64];
    // The reply goes to the requester's IPX address from the login address, with its zero byte
    // included like the request's. It is sent to the UDP peer it came from, and nothing is sent
    // when framing fails.
    const int total =
        MfpIpxFrame(&from, &loginAddress_, reply.c_str(), static_cast<int>(reply.size() + 1), out, sizeof out);
    if (total > 0)
        sendto(loginSocket_, out, static_cast<size_t>(total), 0, reinterpret_cast<sockaddr *>(&peer), peerLength);
}

}  // namespace devsim
