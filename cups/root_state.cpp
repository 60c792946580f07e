/*
 * Reads the local printers, the standard TCP/IP port keys and the installed driver names into a
 * RootState. ReadRootState clears the state, then reads printers, ports and drivers in that order.
 * It stops at the first failure and leaves that failure's reason in problem. Printers come from
 * EnumPrintersA level 2 plus values of each printer's PrinterDriverData key, and ports and drivers
 * come from enumerating registry subkeys.
 */
#include "root_state.h"

#include <cstring>

#include "mfpwin.h"
#include "platform/registry_value_read.h"

namespace mfpcups {

namespace {

// Fields the spooler leaves null read as empty text.
std::string Text(const char *text) { return text ? text : ""; }

bool ReadPrinters(RootState &state, std::string &problem)
{
    DWORD needed = 0, count = 0;
    // This is a sizing call with no buffer. Failing with ERROR_INSUFFICIENT_BUFFER is the expected
    // way to learn needed, and any other error ends the read.
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        problem = "cannot list the printers of the root (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    std::vector<BYTE> buffer(needed);
    // A needed of 0 means nothing to list, so the second call is skipped.
    if (needed != 0 && !EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) {
        problem = "cannot list the printers of the root (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    const auto *records = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        const PRINTER_INFO_2A &record = records[i];
        RootPrinter printer{Text(record.pPrinterName),
                            Text(record.pPortName),
                            Text(record.pDriverName),
                            Text(record.pComment),
                            Text(record.pLocation),
                            {},
                            {},
                            {}};
        // The printer data key, read as the spooler keeps it: one key open for the three values.
        HKEY data = nullptr;
        const std::string dataPath = std::string(kPrintersKey) + "\\" + printer.name + "\\PrinterDriverData";
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, dataPath.c_str(), 0, KEY_QUERY_VALUE, &data) == ERROR_SUCCESS) {
            printer.server = mfpwin::ReadRegistryText(data, kServerMark, mfpwin::TextTypes::Plain);
            // Both community values are read only for printers carrying the server mark, so
            // unmarked printers keep all three unset.
            if (printer.server) {
                printer.community = mfpwin::ReadRegistryText(data, kCommunityData, mfpwin::TextTypes::Plain);
                printer.syncedCommunity =
                    mfpwin::ReadRegistryText(data, kSyncedCommunityMark, mfpwin::TextTypes::Plain);
            }
            RegCloseKey(data);
        }
        state.printers.push_back(std::move(printer));
    }
    return true;
}

bool ReadSubkeyNames(const char *path, std::vector<std::string> &names, std::string &problem)
{
    HKEY parent = nullptr;
    LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &parent);
    // A missing key reads as no subkeys rather than an error, so a root without ports or drivers
    // still reads.
    if (status == ERROR_FILE_NOT_FOUND) return true;
    if (status != ERROR_SUCCESS) {
        problem = std::string("cannot read ") + path + " (error " + std::to_string(status) + ")";
        return false;
    }
    char name[MFP_REG_MAX_KEY_NAME + 1];
    // RegEnumKeyExA overwrites length with the name's length, so length is reset to the buffer
    // size before every call.
    DWORD length = sizeof name;
    for (DWORD i = 0;
         (status = RegEnumKeyExA(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr)) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        names.emplace_back(name, length);
    RegCloseKey(parent);
    // Enumeration ends with ERROR_NO_MORE_ITEMS, and any other status means the list was cut
    // short.
    if (status != ERROR_NO_MORE_ITEMS) {
        problem = std::string("cannot read ") + path + " (error " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

bool ReadPorts(RootState &state, std::string &problem)
{
    std::vector<std::string> names;
    if (!ReadSubkeyNames(kPortsKey, names, problem)) return false;
    for (const std::string &name : names) {
        HKEY key = nullptr;
        // A port key that cannot be opened is skipped rather than failing the whole read.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kPortsKey) + "\\" + name).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            continue;
        RootPort port;
        // A missing Protocol counts as raw (1). Only 2 means LPR, and LPR also picks the default
        // port number and reads Queue.
        const bool lpr = mfpwin::ReadRegistryDword(key, "Protocol").value_or(1) == 2;
        port.settings.kind = lpr ? PortKind::kTcpLpr : PortKind::kTcpRaw;
        port.settings.portNumber =
            mfpwin::ReadRegistryDword(key, "PortNumber").value_or(lpr ? kLprPortNumber : kRawPortNumber);
        port.settings.lprQueue = lpr ? mfpwin::ReadRegistryText(key, "Queue").value_or("") : "";
        const std::string address = mfpwin::ReadRegistryText(key, "IPAddress").value_or("");
        // A non-empty IPAddress wins over HostName, and hostIsAddress records which value the host
        // came from.
        port.settings.hostIsAddress = !address.empty();
        port.settings.host = address.empty() ? mfpwin::ReadRegistryText(key, "HostName").value_or("") : address;
        port.settings.name = name;
        port.community = mfpwin::ReadRegistryText(key, "SNMP Community").value_or("");
        port.server = mfpwin::ReadRegistryText(key, kServerMark, mfpwin::TextTypes::Plain);
        RegCloseKey(key);
        // The map ignores letter case, so of two names differing only in case the first is kept.
        state.ports.emplace(name, std::move(port));
    }
    return true;
}

}  // namespace

bool ReadRootState(RootState &state, std::string &problem)
{
    state = RootState();
    std::vector<std::string> drivers;
    if (!ReadPrinters(state, problem) || !ReadPorts(state, problem) || !ReadSubkeyNames(kDriversKey, drivers, problem))
        return false;
    state.drivers.insert(drivers.begin(), drivers.end());
    return true;
}

}  // namespace mfpcups
