/*
 * Turns a server text into a host and port, connects to that server with libcups, and runs IPP
 * requests on the connection with a time limit. ChooseCupsServer fills a CupsServer, and
 * CupsConnection::Open connects to it. Do needs an open connection: it runs cupsDoRequest while a
 * watchdog thread shuts the socket down each time kRequestTimeoutSeconds pass without an answer.
 */
#include "cups_server.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cctype>

#include "queue_text.h"

namespace mfpcups {

namespace {

// Longest server text ChooseCupsServer accepts; it is checked before any parsing.
constexpr size_t kMaxServerText = 255;

// Requests never ask a person for a password: a server that wants one answers "not authorized".
const char *NoPassword(const char *, http_t *, const char *, const char *, void *) { return nullptr; }

bool ParsePort(const std::string &text, int &port)
{
    // Digits only, and at most five of them so that stoi cannot overflow. "65536" passes this
    // check and then fails the range test; "0" and an empty text, as in "host:", are rejected.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    port = std::stoi(text);
    return port > 0 && port <= 65535;
}

}  // namespace

std::string CupsServer::Text() const
{
    // A socket path is returned as it stands, with no port.
    if (!host.empty() && host[0] == '/') return host;
    // The host no longer holds the port, so a ':' here can only come from an IPv6 address: host
    // "fe80::1" with port 631 gives "[fe80::1]:631".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool ChooseCupsServer(const std::string &given, CupsServer &server, std::string &problem)
{
    if (given.empty()) {
        server.host = cupsServer();
        server.port = ippPort();
        return true;
    }
    if (given.size() > kMaxServerText || HasControlCharacter(given)) {
        problem = "a server is a HOST[:PORT] of at most " + std::to_string(kMaxServerText) + " printable bytes";
        return false;
    }
    // Set before parsing so that a text with no port keeps the libcups default.
    server.port = ippPort();
    if (given[0] == '/') {
        server.host = given;
        return true;
    }
    std::string host = given, port;
    if (given[0] == '[') {
        const size_t close = given.find(']');
        // close == 1 is "[]", a bracket with no address inside.
        if (close == std::string::npos || close == 1) {
            problem = "'" + given + "' is not a server: the IPv6 address lacks its ']'";
            return false;
        }
        host = given.substr(1, close - 1);
        const std::string rest = given.substr(close + 1);
        // After the ']' only nothing or ":PORT" may follow: "[::1]x" and "[::1]:" fail.
        if (!rest.empty() && (rest[0] != ':' || !ParsePort(rest.substr(1), server.port))) {
            problem = "'" + given + "' is not a server: bad port";
            return false;
        }
    } else if (const size_t colon = given.find(':'); colon != std::string::npos) {
        host = given.substr(0, colon);
        if (!ParsePort(given.substr(colon + 1), server.port)) {
            problem = "'" + given + "' is not a server: bad port";
            return false;
        }
    }
    // Catches a text such as ":631".
    if (host.empty()) {
        problem = "'" + given + "' names no host";
        return false;
    }
    server.host = host;
    return true;
}

CupsConnection::~CupsConnection() { Close(); }

bool CupsConnection::Open(const CupsServer &server, std::string &problem)
{
    // Closing first lets Open be called again without leaving the earlier connection open.
    Close();
    cupsSetPasswordCB2(NoPassword, nullptr);
    // cancel stays 0, so only kConnectTimeoutMs ends the wait for a connection.
    int cancel = 0;
    http_ = httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                         &cancel);
    if (http_ == nullptr) {
        // libcups keeps no reliable reason for a failed connection (refused, unknown host, timed out).
        problem = "the CUPS server " + server.Text() + " does not answer";
        return false;
    }
    return true;
}

void CupsConnection::Close()
{
    // Resetting to null lets Close run twice, once from the caller and once from the destructor.
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
}

}  // namespace mfpcups

namespace mfpcups {

ipp_t *CupsConnection::Do(ipp_t *request)
{
    // These live on this call's stack. The watchdog captures them by reference, so the join below
    // must come before the return.
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    // Shuts the socket down when the answer is late, so that the blocked read returns; again
    // after each further period in case libcups reconnected meanwhile.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        const auto period = std::chrono::duration<double>(kRequestTimeoutSeconds);
        while (!answered.wait_for(lock, period, [&] { return done; })) shutdown(httpGetFd(http_), SHUT_RDWR);
    });
    ipp_t *response = cupsDoRequest(http_, request, "/");
    {
        std::lock_guard<std::mutex> lock(mutex);
        // done is set under the lock so the watchdog cannot check the predicate and then sleep
        // past the notify.
        done = true;
    }
    answered.notify_one();
    watchdog.join();
    return response;
}

}  // namespace mfpcups
