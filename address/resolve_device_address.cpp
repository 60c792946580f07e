/*
 * Works out a printer's device address from its spooler record, trying cached printer data before
 * the port itself. ResolveDeviceAddress takes "SNMPIPAddress" first unless fresh is 1. Otherwise
 * it sends the port name down the local-port or the connection path according to the record's
 * attributes. Each path classifies the port and hands each kind to its own reader; the fallback is
 * a family check of a share or server host over SNMP. ResolveContext carries the caller's settings
 * to these helpers, every source consulted goes to the optional trace, and any address that
 * NeedsIPv6Repair flags is passed through RestoreIPv6Literal at the end, whatever the result.
 */
#include "address/resolve_device_address.h"

#include <cstring>
#include <string>

#include "address/address_text.h"
#include "address/device_family.h"
#include "address/discovery_cache.h"
#include "address/numeric_host.h"
#include "address/port_handlers.h"
#include "address/port_kind.h"
#include "address/printer_record.h"
#include "common/bounded_copy.h"

namespace mfpaddress {

namespace {

// The caller's arguments, carried unchanged through both resolution paths.
struct ResolveContext {
    HANDLE printer;
    int brandCode;
    int familyCheck;
    // Used only by the local share family check; the connection path passes null in its place.
    int *latch;
    int fresh;
    ResolveTrace *trace;
};

// Values outside the three known ones are shown as their number, so the trace still records them.
std::string FamilyCheckText(int check)
{
    switch (check) {
    case kFamilyKnown: return "known family";
    case kFamilyOtherOrSilent: return "other family or no answer";
    case kFamilyNoSession: return "no SNMP session";
    }
    return std::to_string(check);
}

// The discovery result that the configuration retrieval stored for the printer's current
// port; a pair stored for another port is stale and removed.
bool ReadDiscoveredPair(const char *portName, char *address, const ResolveContext &context)
{
    char originalPort[260];
    // "Discovered IP" is used only when "Original Port" equals the printer's current port name.
    if (ReadPrinterText(context.printer, "Original Port", originalPort) && std::strcmp(originalPort, portName) == 0) {
        char discovered[260];
        if (ReadPrinterText(context.printer, "Discovered IP", discovered) && discovered[0] != '\0') {
            mfpcommon::CopyTextBounded(address, kAddressSize, discovered);
            Note(context.trace, std::string("cached data: Discovered IP ") + discovered);
            return true;
        }
        // A matching pair with an empty address returns false without being deleted, so the pair
        // stays in place.
        return false;
    }
    // Deleting is a write to the printer's store; a value that is not there needs none.
    for (const char *name : {"Original Port", "Discovered IP"})
        if (HasPrinterData(context.printer, name)) DeletePrinterDataA(context.printer, const_cast<char *>(name));
    return false;
}

int ResolveLocalPort(const char *portName, char *address, const ResolveContext &context)
{
    // A matching cached discovery pair takes precedence over anything the port kind would give.
    if (ReadDiscoveredPair(portName, address, context)) return kResolved;
    const PortKind kind = ClassifyLocalPort(portName);
    Note(context.trace, std::string("port kind: ") + PortKindName(kind) + " (local printer)");
    switch (kind) {
    case PortKind::HttpUrl:
    // A URL port is resolved from its host part, and the result is 0 whatever that host turns out
    // to be.
    case PortKind::HttpsUrl: ReadUrlHost(portName, address); return kResolved;
    case PortKind::IppUrl: {
        char novell[260];
        if (ReadPrinterText(context.printer, "NovellSNMPAddressAndPort", novell)) {
            const char *colon = std::strchr(novell, ':');
            if (colon != nullptr && colon > novell) {
                const std::string host(novell, static_cast<size_t>(colon - novell));
                mfpcommon::CopyTextBounded(address, kAddressSize, host.c_str());
                Note(context.trace, "cached data: NovellSNMPAddressAndPort " + std::string(novell));
                return kResolved;
            }
        }
        Note(context.trace, "cached data: no usable NovellSNMPAddressAndPort");
        return kNoAddress;
    }
    case PortKind::IpPrefixed:
    case PortKind::TcpIp: return ReadTcpIpPortAddress(portName, address, context.brandCode, context.trace);
    case PortKind::Wsd: return ReadWsdDeviceAddress(context.printer, address, context.trace);
    case PortKind::Share: {
        ReadShareServer(portName, address);
        Note(context.trace, std::string("name lookup: share server -> ") + address);
        // With fresh set to 1, the share server's name is taken as is and the server is not asked.
        if (context.fresh == 1) return kResolved;
        const int check = CheckDeviceFamily(context.printer, address, context.familyCheck, context.latch);
        Note(context.trace, "family check: " + FamilyCheckText(check));
        // Known family gives 0; other family or no answer gives 50; no SNMP session gives 10.
        return check == kFamilyKnown ? kResolved : check == kFamilyOtherOrSilent ? kNoAddress : kNoRecordOrKind;
    }
    case PortKind::HostWithColon:
        ReadColonHost(portName, address);
        Note(context.trace, std::string("name lookup: ") + address);
        return kResolved;
    case PortKind::HostOrAddress:
        // The port name itself serves as the address.
        mfpcommon::CopyTextBounded(address, kAddressSize, portName);  // 259 characters
        return kResolved;
    default: return kNoRecordOrKind;
    }
}

int ResolveNetworkPort(const char *serverName, const char *portName, char *address, const ResolveContext &context)
{
    // Zero-filled because only the ResolvableHost kind is used from it, and an unfilled buffer
    // then copies as empty.
    char numeric[kAddressSize] = {};
    const PortKind kind = ClassifyNetworkPort(portName, numeric);
    Note(context.trace, std::string("port kind: ") + PortKindName(kind) + " (connection)");
    switch (kind) {
    // A WSD connection has no address on this path and gives 50.
    case PortKind::Wsd: return kNoAddress;
    case PortKind::IpPrefixed:
    case PortKind::TcpIp: return ReadNetworkTcpIpPort(portName, address, context.brandCode, context.trace);
    case PortKind::Share:
        ReadShareServer(portName, address);
        Note(context.trace, std::string("name lookup: share server -> ") + address);
        return kResolved;
    case PortKind::ResolvableHost:
        mfpcommon::CopyTextBounded(address, kAddressSize, numeric);
        Note(context.trace, std::string("name lookup: ") + numeric);
        return kResolved;
    case PortKind::HostWithColon:
        ReadColonHost(portName, address);
        Note(context.trace, std::string("name lookup: ") + address);
        return kResolved;
    default: {
        // Drops the two leading characters of the server name, so "\\printsrv" gives "printsrv". A
        // null name or one shorter than two characters gives an empty host.
        const char *server = serverName != nullptr && strnlen(serverName, 2) == 2 ? serverName + 2 : "";
        const int check = CheckDeviceFamily(context.printer, server, context.familyCheck, nullptr);
        Note(context.trace, "family check of server " + std::string(server) + ": " + FamilyCheckText(check));
        if (check == kFamilyKnown) {
            char serverNumeric[kAddressSize] = {};
            // If the numeric conversion fails, address keeps what it held, and the result is still
            // 0.
            if (ResolveToNumericHost(server, serverNumeric))
                mfpcommon::CopyTextBounded(address, kAddressSize, serverNumeric);
            return kResolved;
        }
        if (check == kFamilyOtherOrSilent) {
            // For another family or a silent server, the discovery cache is looked up by port name
            // and brand code.
            if (ReadDiscoveryCache(portName, address, context.brandCode)) {
                Note(context.trace, std::string("discovery cache: ") + address);
                return kResolved;
            }
            Note(context.trace, "discovery cache: no entry");
            return kNoAddress;
        }
        return kNoRecordOrKind;
    }
    }
}

}  // namespace

int ResolveDeviceAddress(const PRINTER_INFO_2A *record, char *address, int brandCode, HANDLE printer, int familyCheck,
                         int *unreachableLatch, int fresh, ResolveTrace *trace)
{
    // With no record or no output buffer, the result is 10 before any source is read.
    if (record == nullptr || address == nullptr) {
        Note(trace, "no printer record");
        return kNoRecordOrKind;
    }
    // With fresh set to 1, the stored SNMP address is skipped so that the port is resolved anew.
    if (fresh != 1) {
        char cached[260];
        if (ReadPrinterText(printer, "SNMPIPAddress", cached) && cached[0] != '\0') {
            mfpcommon::CopyTextBounded(address, kAddressSize, cached);
            Note(trace, std::string("cached data: SNMPIPAddress ") + cached);
            return kResolved;
        }
    }
    const ResolveContext context{printer, brandCode, familyCheck, unreachableLatch, fresh, trace};
    // A null port name is treated as empty and goes on to classification.
    const char *portName = record->pPortName != nullptr ? record->pPortName : "";
    int result;
    // The local flag is tested first, so a record carrying both flags takes the local path.
    if (record->Attributes & PRINTER_ATTRIBUTE_LOCAL)
        result = ResolveLocalPort(portName, address, context);
    else if (record->Attributes & PRINTER_ATTRIBUTE_NETWORK)
        result = ResolveNetworkPort(record->pServerName, portName, address, context);
    else {
        Note(trace, "neither a local printer nor a connection");
        result = kNoRecordOrKind;
    }
    // This runs after every path, failures included, so the address text is checked even when the
    // result is not 0.
    if (NeedsIPv6Repair(address)) {
        RestoreIPv6Literal(address);
        Note(trace, std::string("IPv6 literal restored: ") + address);
    }
    return result;
}

}  // namespace mfpaddress
