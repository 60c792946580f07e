/*
 * Parses and prints network addresses of three kinds held by one Address object: IP (v4, or v6
 * with an optional zone), IPX, and IPX with a socket. Each parser first calls Invalidate, then
 * fills the fields, marks the object valid with its type and calls MakePrintable. Comparison
 * relies on the text MakePrintable produces. The subclasses differ only in which parser their text
 * constructor calls, and GenAddress can try them in turn.
 */
#include "snmp/address.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cctype>
#include <cstring>

namespace {

// Reads count bytes written as 2*count hex digits; advances text.
bool ReadHexBytes(const char *&text, unsigned char *out, size_t count)
{
    // Accepts hex digits of either case, so "0a" and "0A" both give 10. On a non-hex character it
    // fails, leaving text where it stopped and the earlier bytes already written.
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        for (int half = 0; half < 2; ++half) {
            char c = *text;
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                           ? c - '0'
                                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            ++text;
        }
        out[i] = static_cast<unsigned char>(value);
    }
    return true;
}

// Digits and dots only: a malformed dotted quad, never a host name to look up.
bool IsDigitsAndDots(const std::string &text) { return text.find_first_not_of("0123456789.") == std::string::npos; }

}  // namespace

// Returns zero for anything but a valid IP address.
int Address::get_ip_version() const { return valid_ && type_ == type_ip ? ipVersion_ : 0; }

bool Address::operator==(const Address &other) const
{
    // Two addresses are equal when their text matches, so "::1" and "0::1" compare equal while
    // differing zones do not.
    return valid_ == other.valid_ && get_type() == other.get_type() && printable_ == other.printable_;
}

// Clears every field so a failed parse keeps no value from an earlier one.
void Address::Invalidate()
{
    valid_ = false;
    type_ = type_invalid;
    ipVersion_ = 0;
    ip_.fill(0);
    zone_.clear();
    ipxNet_.fill(0);
    ipxNode_.fill(0);
    ipxSocket_ = 0;
    printable_.clear();
}

bool Address::ParseIp(const char *text, bool allowLookup)
{
    Invalidate();
    if (text == nullptr || *text == '\0') return false;
    std::string host(text);
    std::string zone;
    // Text after the first '%' is the zone. A zone is accepted only with IPv6, since the IPv4
    // branch and the lookup both require an empty zone.
    if (size_t percent = host.find('%'); percent != std::string::npos) {
        zone = host.substr(percent + 1);
        host.resize(percent);
    }
    if (zone.empty() && inet_pton(AF_INET, host.c_str(), ip_.data()) == 1) {
        ipVersion_ = version_ipv4;
    } else if (inet_pton(AF_INET6, host.c_str(), ip_.data()) == 1) {
        // A zone must fit an interface name, so one of IF_NAMESIZE characters or more is refused.
        if (!zone.empty() && zone.size() >= IF_NAMESIZE) return false;
        ipVersion_ = version_ipv6;
        zone_ = zone;
    } else if (allowLookup && zone.empty() && !IsDigitsAndDots(host)) {
        addrinfo hints{};
        // Asking only for datagram entries gives one result per address instead of one per socket
        // type.
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo *result = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || result == nullptr) return false;
        const addrinfo *chosen = nullptr;
        // The first IPv4 result wins; an IPv6 result is used only when no IPv4 one is found.
        for (const addrinfo *entry = result; entry != nullptr; entry = entry->ai_next) {
            if (entry->ai_family == AF_INET) {
                chosen = entry;
                break;
            }
            if (entry->ai_family == AF_INET6 && chosen == nullptr) chosen = entry;
        }
        if (chosen != nullptr && chosen->ai_family == AF_INET) {
            std::memcpy(ip_.data(), &reinterpret_cast<const sockaddr_in *>(chosen->ai_addr)->sin_addr, 4);
            ipVersion_ = version_ipv4;
        } else if (chosen != nullptr) {
            std::memcpy(ip_.data(), &reinterpret_cast<const sockaddr_in6 *>(chosen->ai_addr)->sin6_addr, 16);
            ipVersion_ = version_ipv6;
        }
        freeaddrinfo(result);
        if (chosen == nullptr) return false;
    } else {
        return false;
    }
    valid_ = true;
    type_ = type_ip;
    MakePrintable();
    return true;
}

bool Address::ParseIpx(const char *text)
{
    Invalidate();
    if (text == nullptr) return false;
    const char *p = text;
    // Expects the net bytes, then ':' or '-', then the node bytes, and nothing after them.
    bool parsed = ReadHexBytes(p, ipxNet_.data(), ipxNet_.size()) && (*p == ':' || *p == '-') &&
                  ReadHexBytes(++p, ipxNode_.data(), ipxNode_.size()) && *p == '\0';
    if (!parsed) {
        // Resets again because ReadHexBytes may already have filled part of the net or node.
        Invalidate();
        return false;
    }
    valid_ = true;
    type_ = type_ipx;
    MakePrintable();
    return true;
}

bool Address::ParseIpxSock(const char *text)
{
    Invalidate();
    if (text == nullptr) return false;
    const char *slash = std::strchr(text, '/');
    std::string ipxPart = slash ? std::string(text, slash) : std::string(text);
    // The socket is read first but stored only after ParseIpx, which resets every field. Without
    // "/digits" the socket is 0.
    unsigned socket = 0;
    if (slash != nullptr) {
        const char *digits = slash + 1;
        size_t count = std::strlen(digits);
        // Takes one to four hex digits, so "/451" gives 0x451.
        if (count == 0 || count > 4) return false;
        for (const char *d = digits; *d != '\0'; ++d) {
            if (!std::isxdigit(static_cast<unsigned char>(*d))) return false;
        }
        socket = static_cast<unsigned>(std::strtoul(digits, nullptr, 16));
    }
    if (!ParseIpx(ipxPart.c_str())) return false;
    ipxSocket_ = static_cast<uint16_t>(socket);
    type_ = type_ipxsock;
    MakePrintable();
    return true;
}

void Address::MakePrintable()
{
    // Leaves room for the longest IPv6 text, the '%', a zone and the terminator.
    char text[INET6_ADDRSTRLEN + IF_NAMESIZE + 2] = {};
    if (!valid_) {
        printable_.clear();
        return;
    }
    if (type_ == type_ip) {
        inet_ntop(ipVersion_ == version_ipv4 ? AF_INET : AF_INET6, ip_.data(), text, sizeof text);
        printable_ = text;
        if (!zone_.empty()) printable_ += "%" + zone_;
        return;
    }
    // "NNNNNNNN-NNNNNNNNNNNN", and "/SSSS" for a socket address; every session pair makes one,
    // so it is written directly rather than through a format.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Writes fixed-width uppercase hex, so the socket 0x451 prints as "0451".
    auto appendHex = [this](unsigned value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) printable_ += kDigits[(value >> shift) & 0xF];
    };
    printable_.clear();
    for (unsigned char byte : ipxNet_) appendHex(byte, 2);
    printable_ += '-';
    for (unsigned char byte : ipxNode_) appendHex(byte, 2);
    if (type_ == type_ipxsock) {
        printable_ += '/';
        appendHex(ipxSocket_, 4);
    }
}

IpAddress::IpAddress(const char *text) { ParseIp(text, true); }

IpAddress::IpAddress(const Address &other) : Address(other)
{
    // Copying anything but an IP address yields an invalid one.
    if (other.get_type() != type_ip) Invalidate();
}

IpxAddress::IpxAddress(const char *text) { ParseIpx(text); }

IpxSockAddress::IpxSockAddress(const char *text)
{
    // A null text gives a valid socket address whose fields are all zero. IpAddress and IpxAddress
    // stay invalid on null text.
    if (text == nullptr) {
        Invalidate();
        valid_ = true;
        type_ = type_ipxsock;
        MakePrintable();
        return;
    }
    ParseIpxSock(text);
}

GenAddress::GenAddress(const char *text, addr_type useType)
{
    switch (useType) {
    case type_ip: ParseIp(text, true); break;
    case type_ipx: ParseIpx(text); break;
    case type_ipxsock: ParseIpxSock(text); break;
    case type_auto:
        // Literals first, so that an IPX text is never sent to a name lookup.
        if (!ParseIp(text, false) && !ParseIpx(text) && !ParseIpxSock(text)) ParseIp(text, true);
        break;
    // Any other type leaves the address invalid.
    default: Invalidate(); break;
    }
}

// Keeps the source's type, whatever it is.
GenAddress::GenAddress(const Address &other) : Address(other) {}

GenAddress &GenAddress::operator=(const Address &other)
{
    Address::operator=(other);
    return *this;
}
