// Which CUPS server to talk to, and one bounded connection to it. A request that has not been
// answered after kRequestTimeoutSeconds is cut off (its socket shut down by a watchdog; libcups'
// own read timeout would make every large answer several times slower), and a server that asks
// for a password gets none: nothing here ever waits on a terminal or on a server that stopped
// answering.
#pragma once

#include <string>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

namespace mfpcups {

constexpr int kConnectTimeoutMs = 5000;
constexpr double kRequestTimeoutSeconds = 10.0;

struct CupsServer {
    std::string host;  // host name, address, or the path of a local socket
    int port = 631;

    // "host:port", "[v6]:port", or the socket's path: how printers made from it are marked.
    std::string Text() const;
};

// The server given as HOST[:PORT] ("[v6]:PORT" for IPv6 addresses, or a socket path), or, when
// given is empty, the one libcups finds as lpstat does (CUPS_SERVER, client.conf, the local
// socket). False with the reason in problem when the text is not a server.
bool ChooseCupsServer(const std::string &given, CupsServer &server, std::string &problem);

// An open connection; closed by the destructor.
class CupsConnection {
public:
    CupsConnection() = default;
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // False with the reason in problem when the server does not answer.
    bool Open(const CupsServer &server, std::string &problem);
    void Close();

    // cupsDoRequest on the connection, bounded in time; the request is freed.
    ipp_t *Do(ipp_t *request);

private:
    http_t *http_ = nullptr;
};

}  // namespace mfpcups
