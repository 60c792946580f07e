// EnumPrintersA: the printers this machine knows, chosen by the enumeration flags.
//   PRINTER_ENUM_LOCAL, PRINTER_ENUM_NAME (no server name): every local printer
//   PRINTER_ENUM_SHARED: local printers with the shared attribute
//   PRINTER_ENUM_CONNECTIONS: the current user's printer connections
//   PRINTER_ENUM_NETWORK: every printer with the network attribute (connections and such
//     local printers)
//   PRINTER_ENUM_DEFAULT: the user's default printer
//   PRINTER_ENUM_REMOTE: nothing (there are no remote print servers)
// Flags combine as a union, each printer once: local printers first, then connections.

#include <algorithm>

#include "mfpwin/spooler.h"
#include "printer_info.h"
#include "spooler_error.h"
#include "value_reader.h"
#include "common/c_boundary.h"
#include "common/ascii_case.h"

using namespace mfpwin::spooler;

namespace {

constexpr DWORD kKnownFlags = PRINTER_ENUM_DEFAULT | PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME |
                              PRINTER_ENUM_REMOTE | PRINTER_ENUM_SHARED | PRINTER_ENUM_NETWORK;

// Records of the printers below one registry key; printers whose record cannot be read are
// left out (GetPrinterA on them reports why). A missing key holds no printers; a store that
// cannot be read is an error.
DWORD RecordsBelow(HKEY root, const char *path, bool connections, std::vector<PrinterRecord> &records)
{
    records.clear();
    // Every printer key with its values in one read: the list is one consistent snapshot.
    std::vector<mfpwin::registry::SubkeyValues> keys;
    if (const LSTATUS status = mfpwin::registry::ReadSubkeysWithValues(root, path, keys); status != ERROR_SUCCESS)
        return StoreErrorOr(status, ERROR_SUCCESS);
    for (const auto &key : keys) {
        const auto location = connections ? LocateConnectionKey(key.name) : LocatePrinter(key.name);
        PrinterRecord record;
        if (location && PrinterRecordFromValues(*location, key.values, record) == ERROR_SUCCESS)
            records.push_back(std::move(record));
    }
    return ERROR_SUCCESS;
}

// The default printer is "Device" = "name,winspool,port" in the user's Windows settings.
std::string DefaultPrinterName()
{
    RegKey key;
    std::string device;
    if (RegKey::Open(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", KEY_READ, key) !=
            ERROR_SUCCESS ||
        ReadText(key, "Device", device) != ValueRead::Ok)
        return {};
    return device.substr(0, device.find(','));
}

bool Wanted(DWORD flags, const PrinterRecord &record, const std::string &defaultName, bool connection)
{
    if (!connection && (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME))) return true;
    if (!connection && (flags & PRINTER_ENUM_SHARED) && (record.attributes & PRINTER_ATTRIBUTE_SHARED)) return true;
    if (connection && (flags & PRINTER_ENUM_CONNECTIONS)) return true;
    if ((flags & PRINTER_ENUM_NETWORK) && (record.attributes & PRINTER_ATTRIBUTE_NETWORK)) return true;
    return (flags & PRINTER_ENUM_DEFAULT) && !defaultName.empty() &&
           mfpcommon::EqualsAsciiNoCase(defaultName, record.printerName);
}

DWORD ChosenPrinters(DWORD flags, std::vector<PrinterRecord> &chosen)
{
    const std::string defaultName = flags & PRINTER_ENUM_DEFAULT ? DefaultPrinterName() : std::string();
    for (const bool connections : {false, true}) {
        std::vector<PrinterRecord> records;
        const DWORD error = connections ? RecordsBelow(HKEY_CURRENT_USER, kConnectionsKey, true, records)
                                        : RecordsBelow(HKEY_LOCAL_MACHINE, kPrintersKey, false, records);
        if (error != ERROR_SUCCESS) return error;
        for (const auto &record : records)
            if (Wanted(flags, record, defaultName, connections)) chosen.push_back(record);
    }
    return ERROR_SUCCESS;
}

}  // namespace

MFPAPI BOOL WINAPI EnumPrintersA(DWORD Flags, LPSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                                 LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (pcbNeeded == nullptr || pcReturned == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        *pcReturned = 0;
        if (!IsSupportedPrinterLevel(Level)) return FailWith(ERROR_INVALID_LEVEL);
        if ((Flags & kKnownFlags) == 0) return FailWith(ERROR_INVALID_FLAGS);
        // A server name only counts with PRINTER_ENUM_NAME; this machine is the only server.
        if ((Flags & PRINTER_ENUM_NAME) && Name != nullptr && *Name != '\0') return FailWith(ERROR_INVALID_NAME);
        std::vector<PrinterRecord> printers;
        if (DWORD error = ChosenPrinters(Flags, printers); error != ERROR_SUCCESS) return FailWith(error);
        if (DWORD error = PackPrinterInfo(Level, printers, pPrinterEnum, cbBuf, *pcbNeeded); error != ERROR_SUCCESS)
            return FailWith(error);
        *pcReturned = static_cast<DWORD>(printers.size());
        return TRUE;
    });
}
