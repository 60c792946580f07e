// Opening printers and reading and changing their records.

#include "mfpwin/spooler.h"
#include "printer_handles.h"
#include "printer_info.h"
#include "spooler_error.h"
#include "common/c_boundary.h"
#include "common/ascii_case.h"

using namespace mfpwin::spooler;

namespace {

// A connection opened as \\SRV\queue reads back as it was stored (\\srv\Queue).
PrinterLocation AsStored(const PrinterLocation &location)
{
    // A local printer's location, or any location when the connections key cannot be read, is
    // returned unchanged.
    RegKey connections;
    if (!location.connection || RegKey::Open(location.root, kConnectionsKey, KEY_READ, connections) != ERROR_SUCCESS)
        return location;
    // The key name is the last part of the path, for example ",,SRV,queue". It is compared without
    // ASCII case against each stored subkey. The first match supplies the location, so the name,
    // server and share take the stored case. When nothing matches, the location as opened is kept.
    const std::string wanted = location.keyPath.substr(location.keyPath.rfind('\\') + 1);
    for (const auto &name : connections.SubkeyNames())
        if (mfpcommon::EqualsAsciiNoCase(name, wanted))
            if (auto stored = LocateConnectionKey(name)) return *stored;
    return location;
}

}  // namespace

// The out handle is cleared first, so every failure leaves it null. A handle is issued only when
// the printer's key opens for reading. A missing key reads as ERROR_INVALID_PRINTER_NAME; store
// errors pass through.
MFPAPI BOOL WINAPI OpenPrinterA(LPSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSA /*pDefault*/)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // The requested data type, device mode and access are accepted as given: every opener may
        // read and change what this spooler keeps.
        if (phPrinter == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        *phPrinter = nullptr;
        if (pPrinterName == nullptr) return FailWith(ERROR_INVALID_PRINTER_NAME);
        const auto location = LocatePrinter(pPrinterName);
        if (!location) return FailWith(ERROR_INVALID_PRINTER_NAME);
        RegKey key;
        // The key is opened only to show that the printer exists, and it closes when it goes out
        // of scope.
        if (LSTATUS status = RegKey::Open(location->root, location->keyPath, KEY_READ, key); status != ERROR_SUCCESS)
            return FailWith(StoreErrorOr(status, ERROR_INVALID_PRINTER_NAME));
        *phPrinter = NewPrinterHandle(AsStored(*location));
        return TRUE;
    });
}

// Fails with ERROR_INVALID_HANDLE when ReleasePrinterHandle reports that no printer handle was
// removed.
MFPAPI BOOL WINAPI ClosePrinter(HANDLE hPrinter)
{
    return mfpcommon::CallAtBoundary<BOOL>(
        FALSE, [&]() -> BOOL { return ReleasePrinterHandle(hPrinter) ? TRUE : FailWith(ERROR_INVALID_HANDLE); });
}

// The record is read fresh from the registry on each call, so changes made through other handles
// show up. PackPrinterInfo sets the needed size, and its status becomes the result and the last
// error.
MFPAPI BOOL WINAPI GetPrinterA(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        const auto location = LookUpPrinterHandle(hPrinter);
        if (!location) return FALSE;
        if (pcbNeeded == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        // The level is checked before the registry is read, so an unsupported level costs no read.
        if (!IsSupportedPrinterLevel(Level)) return FailWith(ERROR_INVALID_LEVEL);
        PrinterRecord record;
        if (DWORD error = ReadPrinterRecord(*location, record); error != ERROR_SUCCESS) return FailWith(error);
        return SucceedOrFail(PackPrinterInfo(Level, {record}, pPrinter, cbBuf, *pcbNeeded));
    });
}

// The whole level-2 record is replaced, and only Command 0 is accepted. A different name fails
// with ERROR_NOT_SUPPORTED. An empty name, or one that differs only in case, is replaced by the
// name stored in the handle.
MFPAPI BOOL WINAPI SetPrinterA(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        const auto location = LookUpPrinterHandle(hPrinter);
        if (!location) return FALSE;
        if (Level != 2) return FailWith(ERROR_INVALID_LEVEL);
        if (pPrinter == nullptr || Command != 0) return FailWith(ERROR_INVALID_PARAMETER);
        PrinterRecord record = RecordFromInfo2(*reinterpret_cast<const PRINTER_INFO_2A *>(pPrinter));
        if (!record.printerName.empty() && !mfpcommon::EqualsAsciiNoCase(record.printerName, location->name))
            return FailWith(ERROR_NOT_SUPPORTED);
        record.printerName = location->name;
        RegKey key;
        if (LSTATUS status = RegKey::Open(location->root, location->keyPath, KEY_ALL_ACCESS, key);
            status != ERROR_SUCCESS)
            return FailWith(StoreErrorOr(status, ERROR_INVALID_PRINTER_NAME));
        // A connection's attributes are forced to network and not local, the same way
        // PrinterRecordFromValues reads them back.
        if (location->connection)
            record.attributes = (record.attributes | PRINTER_ATTRIBUTE_NETWORK) & ~DWORD{PRINTER_ATTRIBUTE_LOCAL};
        // Every field is written. Fields the caller left null or zero therefore overwrite the
        // stored values with empty or zero.
        return SucceedOrFail(WritePrinterRecord(key, record));
    });
}
