// What a CUPS queue's device URI becomes in the root: the kind of Windows port, and what the
// port holds. The resolver reads a printer's address from its port, so each kind is chosen to
// send the resolver down the road that can read this URI's host:
// - socket://HOST[:PORT] and lpd://HOST[:PORT]/QUEUE: a standard TCP/IP port (raw or LPR);
// - http://, https://: a port named by the URL; ipp:// and ipps://: the same URL with the http
//   or https scheme, as Windows names its internet printing ports;
// - any other scheme: a port named "CUPS <scheme> device", a name with neither ':' nor '/', so
//   that the resolver reports that it has no usable port kind instead of asking a host.
#pragma once

#include <optional>
#include <string>

namespace mfpcups {

enum class PortKind {
    kTcpRaw,  // standard TCP/IP port, raw printing on portNumber
    kTcpLpr,  // standard TCP/IP port, LPR to lprQueue on portNumber
    kUrl,     // a port named by a URL (name holds it)
    kOther,   // a port named after the scheme (name holds it)
};

constexpr unsigned kRawPortNumber = 9100;
constexpr unsigned kLprPortNumber = 515;
// Longest device URI taken from a queue (bytes).
constexpr size_t kMaxDeviceUri = 1023;

struct DevicePort {
    PortKind kind = PortKind::kOther;
    std::string name;            // kUrl and kOther: the port's name; TCP/IP ports are named when planned
    std::string host;            // TCP/IP ports: the host as given in the URI (address or host name)
    bool hostIsAddress = false;  // the host is a numeric IPv4 or IPv6 address
    unsigned portNumber = 0;
    std::string lprQueue;
};

// The port for a device URI; nullopt with the reason in problem when the URI is over-long,
// holds control characters, or cannot be read.
std::optional<DevicePort> DevicePortFor(const std::string &deviceUri, std::string &problem);

// True for two TCP/IP ports that print the same way on the same host.
bool SameTcpIpPort(const DevicePort &a, const DevicePort &b);

}  // namespace mfpcups
