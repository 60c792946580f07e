/*
 * Converts IPX endpoints between text, SOCKADDR_IPX and IpxEndpoint, and reads and writes the IPX
 * emulation's settings under HKEY_LOCAL_MACHINE. Text values count only when stored as
 * NUL-terminated REG_SZ and numbers only as 4-byte REG_DWORD, so any other shape reads as absent.
 * The endpoint mapping is one value per IPX endpoint, named by FormatIpxText with socket and
 * holding "IPv4:port" text that ParseUdpEndpoint turns back into a sockaddr_in; the SAP and
 * name-space tables hold one subkey per entry.
 */
#include "net/ipx_config.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "mfpwin/registry.h"
#include "spooler/reg_key.h"

namespace mfpwin::net {

using spooler::RegKey;

namespace {

// Returns the nibble value, or -1 for a character that is not a hex digit, which ParseHexBytes
// treats as failure.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <size_t N> bool ParseHexBytes(const std::string &text, size_t at, std::array<uint8_t, N> &out)
{
    // Reads 2N hex digits from at, high nibble first; the length check keeps every index inside
    // text, e.g. "0A1B" with N 2 gives 0x0A, 0x1B.
    if (text.size() < at + 2 * N) return false;
    for (size_t i = 0; i < N; ++i) {
        const int high = HexDigit(text[at + 2 * i]);
        const int low = HexDigit(text[at + 2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

// A REG_SZ value as text; none when absent, of another type or not terminated.
std::optional<std::string> ReadText(const RegKey &key, const char *name)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // The value must end with its NUL; the string then stops at the first NUL, so an embedded one
    // cuts the text short.
    if (key.Query(name, type, data) != ERROR_SUCCESS || type != REG_SZ || data.empty() || data.back() != 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(data.data()));
}

std::optional<DWORD> ReadDword(const RegKey &key, const char *name)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // Only an exactly 4-byte REG_DWORD counts.
    if (key.Query(name, type, data) != ERROR_SUCCESS || type != REG_DWORD || data.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

}  // namespace

std::optional<IpxEndpoint> ParseIpxText(const std::string &text, bool withSocket)
{
    IpxEndpoint endpoint;
    // Eight hex digits of network, a ':' or '-' at index 8, then twelve of node make 21
    // characters, as in "0000ABCD:00AA00BB00CC".
    if (text.size() < 21 || (text[8] != ':' && text[8] != '-')) return std::nullopt;
    if (!ParseHexBytes(text, 0, endpoint.net) || !ParseHexBytes(text, 9, endpoint.node)) return std::nullopt;
    // Exactly 21 characters leaves the socket 0 whether or not withSocket is set.
    if (text.size() == 21) return endpoint;
    // A socket suffix is ':' at index 21 plus one to four hex digits, so the whole text is 23 to
    // 26 characters and the value fits 16 bits; ":4000" gives 0x4000.
    if (!withSocket || text[21] != ':' || text.size() < 23 || text.size() > 26) return std::nullopt;
    unsigned socket = 0;
    for (size_t i = 22; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        socket = socket * 16 + static_cast<unsigned>(digit);
    }
    endpoint.socket = static_cast<uint16_t>(socket);
    return endpoint;
}

std::string FormatIpxText(const IpxEndpoint &endpoint, bool withSocket)
{
    char text[32];
    // Output always uses ':' and upper-case digits, so text parsed with '-' or lower case yields
    // one registry value name in the mapping functions.
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X:%02X%02X%02X%02X%02X%02X", endpoint.net[0], endpoint.net[1],
                  endpoint.net[2], endpoint.net[3], endpoint.node[0], endpoint.node[1], endpoint.node[2],
                  endpoint.node[3], endpoint.node[4], endpoint.node[5]);
    std::string result = text;
    if (withSocket) {
        std::snprintf(text, sizeof text, ":%04X", endpoint.socket);
        result += text;
    }
    return result;
}

IpxEndpoint FromSockaddr(const SOCKADDR_IPX &address)
{
    IpxEndpoint endpoint;
    std::memcpy(endpoint.net.data(), address.sa_netnum, 4);
    std::memcpy(endpoint.node.data(), address.sa_nodenum, 6);
    // IpxEndpoint keeps the socket in host order, SOCKADDR_IPX in network order.
    endpoint.socket = ntohs(address.sa_socket);
    return endpoint;
}

SOCKADDR_IPX ToSockaddr(const IpxEndpoint &endpoint)
{
    SOCKADDR_IPX address{};
    address.sa_family = AF_IPX;
    std::memcpy(address.sa_netnum, endpoint.net.data(), 4);
    std::memcpy(address.sa_nodenum, endpoint.node.data(), 6);
    address.sa_socket = htons(endpoint.socket);
    return address;
}

std::optional<IpxEndpoint> LocalIpxAddress()
{
    RegKey key;
    if (RegKey::Open(HKEY_LOCAL_MACHINE, MFP_IPX_KEY, KEY_READ, key) != ERROR_SUCCESS) return std::nullopt;
    const std::optional<std::string> text = ReadText(key, "LocalAddress");
    // The local address must be exactly 21 characters, with no socket part.
    if (!text || text->size() != 21) return std::nullopt;
    return ParseIpxText(*text, false);
}

std::string FormatUdpEndpoint(const sockaddr_in &udp)
{
    char host[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &udp.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(udp.sin_port));
}

std::optional<sockaddr_in> ParseUdpEndpoint(const std::string &text)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 >= text.size() || text.size() - colon > 6) return std::nullopt;
    unsigned port = 0;
    for (size_t i = colon + 1; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        port = port * 10 + static_cast<unsigned>(text[i] - '0');
    }
    sockaddr_in udp{};
    udp.sin_family = AF_INET;
    udp.sin_port = htons(static_cast<uint16_t>(port));
    // port keeps its unclipped value, so the 16-bit cast above cannot let 70000 through; the host
    // part must be dotted IPv4 text that inet_pton accepts.
    if (port == 0 || port > 65535 || inet_pton(AF_INET, text.substr(0, colon).c_str(), &udp.sin_addr) != 1)
        return std::nullopt;
    return udp;
}

std::optional<sockaddr_in> MappedUdpEndpoint(const IpxEndpoint &endpoint)
{
    RegKey key;
    if (RegKey::Open(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, KEY_READ, key) != ERROR_SUCCESS) return std::nullopt;
    // The value name is the endpoint's full text with socket, as AddMapping writes it.
    const std::optional<std::string> text = ReadText(key, FormatIpxText(endpoint, true).c_str());
    if (!text) return std::nullopt;
    return ParseUdpEndpoint(*text);
}

bool AddMapping(const IpxEndpoint &endpoint, const sockaddr_in &udp)
{
    RegKey key;
    if (RegKey::Create(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, key) != ERROR_SUCCESS) return false;
    return key.SetText(FormatIpxText(endpoint, true).c_str(), FormatUdpEndpoint(udp)) == ERROR_SUCCESS;
}

void RemoveMapping(const IpxEndpoint &endpoint)
{
    RegKey key;
    // Failure to open the key or delete the value is not reported.
    if (RegKey::Open(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, KEY_ALL_ACCESS, key) == ERROR_SUCCESS)
        RegDeleteValueA(key.Handle(), FormatIpxText(endpoint, true).c_str());
}

std::vector<SapService> ReadSapServices()
{
    std::vector<SapService> services;
    RegKey table;
    if (RegKey::Open(HKEY_LOCAL_MACHINE, MFP_IPX_SERVICES_KEY, KEY_READ, table) != ERROR_SUCCESS) return services;
    // Each subkey is one service named by the subkey; one lacking a parsable Address or a Type, or
    // with Type above 0xFFFF, is skipped.
    for (const std::string &name : table.SubkeyNames()) {
        RegKey entry;
        if (RegKey::Open(table.Handle(), name, KEY_READ, entry) != ERROR_SUCCESS) continue;
        const std::optional<std::string> address = ReadText(entry, "Address");
        const std::optional<IpxEndpoint> endpoint = address ? ParseIpxText(*address, true) : std::nullopt;
        const std::optional<DWORD> type = ReadDword(entry, "Type");
        if (!endpoint || !type || *type > 0xFFFF) continue;
        services.push_back({name, static_cast<uint16_t>(*type), *endpoint});
    }
    return services;
}

std::vector<NameSpaceProvider> ReadNameSpaceProviders()
{
    std::vector<NameSpaceProvider> providers;
    RegKey catalog;
    if (RegKey::Open(HKEY_LOCAL_MACHINE, MFP_NAMESPACE_CATALOG_KEY, KEY_READ, catalog) != ERROR_SUCCESS)
        return providers;
    for (const std::string &name : catalog.SubkeyNames()) {
        RegKey entry;
        if (RegKey::Open(catalog.Handle(), name, KEY_READ, entry) != ERROR_SUCCESS) continue;
        // DisplayString is required; the other values fall back to defaults: name space 0, active
        // when Enabled is absent, version 0.
        const std::optional<std::string> identifier = ReadText(entry, "DisplayString");
        if (!identifier) continue;
        NameSpaceProvider provider;
        provider.identifier = *identifier;
        provider.nameSpace = ReadDword(entry, "SupportedNameSpace").value_or(0);
        provider.active = ReadDword(entry, "Enabled").value_or(1) != 0 ? TRUE : FALSE;
        provider.version = ReadDword(entry, "Version").value_or(0);
        DWORD type = 0;
        std::vector<BYTE> id;
        // providerId keeps its zero-initialised value unless ProviderId is REG_BINARY of exactly
        // GUID size.
        if (entry.Query("ProviderId", type, id) == ERROR_SUCCESS && type == REG_BINARY && id.size() == sizeof(GUID))
            std::memcpy(&provider.providerId, id.data(), sizeof(GUID));
        providers.push_back(provider);
    }
    return providers;
}

}  // namespace mfpwin::net
