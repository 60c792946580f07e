/*
 * Sorts port names into PortKind by tests taken in a fixed order, where the first test that holds
 * decides. Local ports and connections use different orders. Only the later tests consult the
 * registry or name resolution.
 */
#include "address/port_kind.h"

#include <cstring>

#include "address/address_text.h"
#include "address/numeric_host.h"
#include "address/tcpip_port_key.h"

namespace mfpaddress {

// A case-sensitive substring test.
static bool Contains(const char *text, const char *part) { return std::strstr(text, part) != nullptr; }

const char *PortKindName(PortKind kind)
{
    switch (kind) {
    case PortKind::HttpUrl: return "HTTP URL";
    case PortKind::HttpsUrl: return "HTTPS URL";
    case PortKind::IppUrl: return "IPP URL";
    case PortKind::IpPrefixed: return "IP-prefixed port";
    case PortKind::Wsd: return "WSD port";
    case PortKind::TcpIp: return "standard TCP/IP port";
    case PortKind::Share: return "share name";
    case PortKind::HostWithColon: return "host with colon";
    case PortKind::HostOrAddress: return "host or address";
    case PortKind::ResolvableHost: return "resolvable host";
    case PortKind::ServerCheck: return "print server check";
    case PortKind::Unrecognized: return "unrecognized";
    }
    // This is reached only for a value outside the enumerators.
    return "unrecognized";
}

PortKind ClassifyLocalPort(const char *portName)
{
    if (Contains(portName, "http://")) return PortKind::HttpUrl;
    if (Contains(portName, "https://")) return PortKind::HttpsUrl;
    // A path containing "/ipps/" also counts as IPP, even without the scheme.
    if (Contains(portName, "ipp://") || Contains(portName, "/ipps/")) return PortKind::IppUrl;
    if (Contains(portName, "IP_")) return PortKind::IpPrefixed;
    if (Contains(portName, "WSD-")) return PortKind::Wsd;
    // The key test comes before the share and colon tests, so a TCP/IP port whose name holds ':'
    // is TcpIp.
    if (TcpIpPortKeyExists(portName)) return PortKind::TcpIp;
    if (Contains(portName, "\\\\")) return PortKind::Share;
    if (Contains(portName, ":")) return PortKind::HostWithColon;
    char numeric[kAddressSize] = {};
    // The numeric text is thrown away, and the name lookup runs only after every text test has
    // failed.
    if (IsDottedQuad(portName) || ResolveToNumericHost(portName, numeric)) return PortKind::HostOrAddress;
    return PortKind::Unrecognized;
}

PortKind ClassifyNetworkPort(const char *portName, char *numeric)
{
    if (Contains(portName, "WSD-")) return PortKind::Wsd;
    // On connections a dotted-quad shape alone counts as IpPrefixed.
    if (Contains(portName, "IP_") || IsDottedQuadShape(portName)) return PortKind::IpPrefixed;
    if (TcpIpPortKeyExists(portName)) return PortKind::TcpIp;
    if (Contains(portName, "\\\\")) return PortKind::Share;
    // Resolution is tried before the colon test, so a name that resolves is ResolvableHost even if
    // it contains ':'.
    if (ResolveToNumericHost(portName, numeric)) return PortKind::ResolvableHost;
    if (Contains(portName, ":")) return PortKind::HostWithColon;
    return PortKind::ServerCheck;
}

}  // namespace mfpaddress
