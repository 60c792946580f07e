/*
 * Finds an IPX device by its name. ProbeSapNameService picks how the SAP query is worded.
 * FindIpxDeviceByName walks the SAP lookup results, turns each remote IPX socket address into text
 * and hands it to DeviceNameMatches, which asks that address over SNMP for the name object. Each
 * check sets the thread's IPX mode flag from its address before it opens a session. The provider
 * enumeration and the service lookup both follow the same pattern: call with the current buffer,
 * grow it to the size reported with WSAEFAULT, and call again.
 */
#include "address/ipx_device_lookup.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "address/address_text.h"
#include "address/device_read_error.h"
#include "address/ipx_mode.h"
#include "address/snmp_sessions.h"
#include "address/transport_choice.h"
#include "address/vendor_oid.h"
#include "mfpwin.h"
#include "mfpwin/winsock.h"
#include "common/ascii_case.h"
#include "common/bounded_copy.h"

namespace mfpaddress {

namespace {

constexpr const char *kNameObject = "2.3.50.1.2.3.1.2.1";
constexpr DWORD kReturnAll = 0xFF0;
constexpr unsigned short kSapType = 0x0923;

// The SAP service class of the type: {000B<type>-0000-0000-C000-000000000046}.
GUID SapServiceClass() { return GUID{0x000B0000u | kSapType, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}; }

// "nnnnnnnn:nnnnnnnnnnnn" from bytes 2 to 11 of an IPX socket address.
void IpxAddressText(const sockaddr *address, char (&text)[22])
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(address);
    // Eight hex digits, ':' and twelve hex digits make 21 characters, so with the terminator the
    // text exactly fills the 22-byte array.
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x:%02x%02x%02x%02x%02x%02x", bytes[2], bytes[3], bytes[4],
                  bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11]);
}

}  // namespace

int ProbeSapNameService()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // nt is 1 only when GetVersionExA succeeds and reports the NT platform; a failed call counts
    // as not NT.
    const int nt = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;

    std::vector<unsigned char> buffer;
    DWORD size = 0;
    INT count = SOCKET_ERROR;
    // The first call passes a null buffer of size 0, so WSAEFAULT reports the needed size. Any
    // other error leaves count at SOCKET_ERROR, the scan below runs zero times, and the result is
    // 3 + nt.
    for (;;) {
        auto *providers = buffer.empty() ? nullptr : reinterpret_cast<WSANAMESPACE_INFOA *>(buffer.data());
        count = WSAEnumNameSpaceProvidersA(&size, providers);
        if (count != SOCKET_ERROR || WSAGetLastError() != WSAEFAULT) break;
        buffer.assign(size, 0);
    }
    const auto *providers = reinterpret_cast<const WSANAMESPACE_INFOA *>(buffer.data());
    for (INT i = 0; i < count; ++i) {
        // A provider without an identifier is compared as empty text and matches neither name.
        const char *identifier = providers[i].lpszIdentifier ? providers[i].lpszIdentifier : "";
        // The first provider in enumeration order that matches decides; for example, on NT with
        // the SAP name provider listed first the result is 2.
        if (mfpcommon::EqualsAsciiNoCase(identifier, "Novell IPX/SPX SAP Name Provider")) return 1 + nt;
        if (mfpcommon::EqualsAsciiNoCase(identifier, "NWLink IPX/SPX Compatible Transport Protocol")) return 4;
    }
    return 3 + nt;
}

bool DeviceNameMatches(const GenAddress &address, const char *name)
{
    SocketScope sockets;
    const char *text = address.get_printable();
    const TransportChoice choice = ChooseTransport(text);
    // The flag has to be set before the session is opened, because the session and every send read
    // it.
    SetIpxModeFlag(choice.ipxMode);

    int status = SNMP_CLASS_ERROR;
    // The constructor reports through status, and the session uses IPv6 when the transport choice
    // asks for it.
    Snmp udp(status, 0, choice.ipv6);
    if (status != SNMP_CLASS_SUCCESS) return false;
    CTarget target;
    // The target is built from the address, then set_address is checked; an address the target
    // refuses counts as no match.
    target = CTarget(address);
    if (!target.set_address(address)) return false;

    Pdu pdu;
    Vb asked{Oid(VendorOid(kNameObject).c_str())};
    pdu += asked;
    if (udp.get(pdu, target) != SNMP_CLASS_SUCCESS) return false;
    Vb answer;
    char value[256] = {};
    // value is zero-filled and capped at 256 bytes, so a long answer is cut rather than overrun. A
    // null name never matches, even when the device answers.
    return pdu.get_vb(answer, 0) && answer.get_value(value, sizeof value) == SNMP_CLASS_SUCCESS && name != nullptr &&
           mfpcommon::EqualsAsciiNoCase(value, name);
}

int FindIpxDeviceByName(const char *name, char *output)
{
    SocketScope sockets;
    GUID serviceClass = SapServiceClass();
    char everyName[] = "*";
    WSAQUERYSETA query{};
    query.dwSize = sizeof query;
    // A probe result of 4 means the transport is listed, or NT with neither provider listed. That
    // case asks for every instance name with "*"; every other result leaves the name null.
    query.lpszServiceInstanceName = ProbeSapNameService() >= 4 ? everyName : nullptr;
    query.lpServiceClassId = &serviceClass;
    query.dwNameSpace = NS_SAP;
    HANDLE lookup = nullptr;
    if (WSALookupServiceBeginA(&query, kReturnAll, &lookup) != 0) return 0;

    std::vector<unsigned char> buffer;
    GenAddress match;
    bool matched = false;
    // The services are looked through up to the row bound of every table walk: each costs a
    // device request, and a name service that never runs out would keep the lookup going.
    for (int looked = 0; !matched && looked < kWalkRowsMax;) {
        // The first pass sends size 0 with no buffer to learn the needed size. The continue after
        // a resize skips the increment, so resizing does not count against kWalkRowsMax.
        DWORD size = static_cast<DWORD>(buffer.size());
        auto *results = buffer.empty() ? nullptr : reinterpret_cast<WSAQUERYSETA *>(buffer.data());
        if (WSALookupServiceNextA(lookup, 0, &size, results) != 0) {
            // Any error other than WSAEFAULT ends the walk, including the one that marks the end
            // of the results.
            if (WSAGetLastError() != WSAEFAULT) break;
            buffer.assign(size, 0);
            continue;
        }
        ++looked;
        // A result without an address (or with one too short for IPX) names no device.
        if (results->dwNumberOfCsAddrs == 0 || results->lpcsaBuffer == nullptr ||
            results->lpcsaBuffer->RemoteAddr.lpSockaddr == nullptr ||
            results->lpcsaBuffer->RemoteAddr.iSockaddrLength < 12)
            continue;
        char text[22];
        // The length check above guarantees that bytes 2 to 11 exist.
        IpxAddressText(results->lpcsaBuffer->RemoteAddr.lpSockaddr, text);
        GenAddress address(text, Address::type_auto);
        // Each candidate costs one SNMP get, and setting matched ends the loop at the first device
        // whose name matches.
        if (DeviceNameMatches(address, name)) {
            match = address;
            matched = true;
        }
    }
    // The lookup is closed on both outcomes; the early return above happens only when no handle
    // was opened.
    WSALookupServiceEnd(lookup);
    if (!matched) return 0;
    // output receives the printed form of the matched address, at most kAddressSize bytes
    // including the terminator.
    mfpcommon::CopyTextBounded(output, kAddressSize, match.get_printable());
    return 1;
}

}  // namespace mfpaddress
