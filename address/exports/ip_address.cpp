// Tolsen's address exports: the device address of a printer with its address family, and the
// check that an address answers the maker's SNMP object with the printer's community.
#include <cstdio>
#include <cstring>

#include "address/address_text.h"
#include "address/numeric_host.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/snmp_community.h"
#include "address/snmp_sessions.h"
#include "address/transport_choice.h"
#include "address/vendor_oid.h"
#include "common/c_boundary.h"
#include "tolsen.h"
#include "common/bounded_copy.h"

using namespace mfpaddress;

namespace {

// The object every device of the maker answers; its two indexes are both 1.
std::string CheckObject() { return IndexedOid(VendorOid("2.3.50.1.3.7.1.1.2"), {1, 1}); }

void ReportAddress(char *work, char *address, int *ipv6Flag, int *ipxFlag)
{
    // A zone index ("%3") is not part of the address; a text of '%' only leaves nothing.
    if (char *zone = std::strchr(work, '%')) {
        if (zone == work) return;
        *zone = '\0';
    }
    if (address != nullptr) std::memcpy(address, work, std::strlen(work) + 1);
    if (work[0] == '\0') return;
    char numeric[kAddressSize] = {};
    ResolveToNumericHost(work, numeric);
    char formatted[kAddressSize];
    mfpcommon::CopyTextBounded(formatted, sizeof formatted, numeric);
    // A name that did not resolve (as for an IPX address) leaves nothing and counts as IPX.
    const TransportChoice choice = ChooseTransport(formatted);
    if (choice.ipv6) {
        if (ipv6Flag != nullptr) *ipv6Flag = 1;
    } else if (formatted[0] == '\0' || choice.ipxMode == 1) {
        if (ipxFlag != nullptr) *ipxFlag = 1;
    }
}

}  // namespace

TOLSEN_API void GetIPAddress(char *printerName, int brandCode, char *address, int *ipv6Flag, int *ipxFlag,
                             int familyCheck)
{
    mfpcommon::CallAtBoundary([&] {
        char work[kAddressSize] = {};
        PrinterInUse read;
        PrinterRecord record = read.ReadRecord(printerName);
        if (!record) return;
        if (ResolveDeviceAddress(record.get(), work, brandCode, read.Handle(), familyCheck, nullptr, 1) == 0)
            ReportAddress(work, address, ipv6Flag, ipxFlag);
    });
}

TOLSEN_API int IsValidSNMPIPAddress(char *address, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        SocketScope sockets;
        if (address == nullptr) return 0;
        char text[kAddressSize] = {};
        if (strnlen(address, kAddressSize) >= kAddressSize) return 0;
        std::strcpy(text, address);
        if (char *zone = std::strchr(text, '%')) *zone = '\0';
        if (text[0] == '\0') return 0;
        GenAddress target(text, Address::type_auto);

        // The length is tested before the IPv6 shape; the caller's IPX mode is left alone.
        const TransportChoice choice = ChooseTransport(text, TransportOrder::LengthFirst);
        const bool ipxFirst = choice.ipxMode == 1;
        SessionPair sessions(choice.ipv6);
        if (!sessions.UdpUsable() && !sessions.IpxUsable()) return 0;

        CTarget device(target);
        device.set_timeout(300);
        if (ReadSnmpCommunity(device, printer) == 0) return 0;
        Pdu pdu;
        pdu += Vb(Oid(CheckObject().c_str()));
        int status = SNMP_CLASS_ERROR;
        if (ipxFirst && sessions.IpxUsable()) status = sessions.Ipx().get(pdu, device);
        if (status != SNMP_CLASS_SUCCESS && sessions.UdpUsable()) status = sessions.Udp().get(pdu, device);
        return status == SNMP_CLASS_SUCCESS ? 1 : 0;
    });
}
