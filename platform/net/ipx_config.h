// The IPX emulation's configuration in the root's registry: the machine's IPX address, the
// mapping of IPX endpoints to loopback UDP endpoints, the SAP service table and the name-space
// providers (key layout in mfpwin/winsock.h and docs/ipx.md).
#pragma once

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mfpwin/winsock.h"

namespace mfpwin::net {

struct IpxEndpoint {
    std::array<uint8_t, 4> net{};
    std::array<uint8_t, 6> node{};
    uint16_t socket = 0;  // host order

    bool SameHost(const IpxEndpoint &other) const { return net == other.net && node == other.node; }
    bool operator==(const IpxEndpoint &other) const = default;
    auto operator<=>(const IpxEndpoint &other) const = default;
};

// "net:node" (or with '-'), optionally followed by ":socket" (1 to 4 hex digits) when withSocket.
std::optional<IpxEndpoint> ParseIpxText(const std::string &text, bool withSocket);
// "NNNNNNNN:NNNNNNNNNNNN" or "NNNNNNNN:NNNNNNNNNNNN:SSSS", upper-case hex.
std::string FormatIpxText(const IpxEndpoint &endpoint, bool withSocket);

IpxEndpoint FromSockaddr(const SOCKADDR_IPX &address);
SOCKADDR_IPX ToSockaddr(const IpxEndpoint &endpoint);

// The machine's IPX address; none when IPX is not configured.
std::optional<IpxEndpoint> LocalIpxAddress();

// The UDP endpoint that the mapping gives the IPX endpoint; none when it has no entry or the
// entry is not "IPv4:port".
std::optional<sockaddr_in> MappedUdpEndpoint(const IpxEndpoint &endpoint);
bool AddMapping(const IpxEndpoint &endpoint, const sockaddr_in &udp);
void RemoveMapping(const IpxEndpoint &endpoint);
// "127.0.0.1:PORT" and back.
std::string FormatUdpEndpoint(const sockaddr_in &udp);
std::optional<sockaddr_in> ParseUdpEndpoint(const std::string &text);

struct SapService {
    std::string name;
    uint16_t type = 0;
    IpxEndpoint address;
};
// The services in registry order; entries whose address does not parse are left out.
std::vector<SapService> ReadSapServices();

struct NameSpaceProvider {
    std::string identifier;
    DWORD nameSpace = 0;
    BOOL active = FALSE;
    DWORD version = 0;
    GUID providerId{};
};
std::vector<NameSpaceProvider> ReadNameSpaceProviders();

}  // namespace mfpwin::net
