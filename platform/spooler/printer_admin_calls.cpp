// Adding and deleting printers and printer connections.
#include "driver_record.h"
#include "mfpwin/spooler.h"
#include "printer_handles.h"
#include "printer_record.h"
#include "spooler_error.h"
#include "common/c_boundary.h"

using namespace mfpwin::spooler;

namespace {

// ERROR_SUCCESS when the driver is installed, ERROR_UNKNOWN_PRINTER_DRIVER when it is not, the
// store's error when the registry cannot be read.
DWORD CheckDriverInstalled(const std::string &driver)
{
    // The record read here is thrown away; only whether the read succeeds matters. A missing
    // driver becomes ERROR_UNKNOWN_PRINTER_DRIVER, while a store failure such as
    // ERROR_ACCESS_DENIED is passed up unchanged through StoreErrorOr.
    DriverRecord ignored;
    const DWORD error = ReadDriverRecord(*FindEnvironment(nullptr), driver, ignored);
    return error == ERROR_SUCCESS ? ERROR_SUCCESS : StoreErrorOr(error, ERROR_UNKNOWN_PRINTER_DRIVER);
}

// Creates the printer's key and record; a key that already exists is left untouched.
DWORD CreatePrinter(const PrinterLocation &location, PrinterRecord record)
{
    RegKey key;
    bool created = false;
    // The created flag tells a new key from one that was only opened. That is what lets the next
    // check refuse an existing printer rather than overwrite its values.
    if (LSTATUS status = RegKey::Create(location.root, location.keyPath, key, &created); status != ERROR_SUCCESS)
        return status;
    if (!created) return ERROR_PRINTER_ALREADY_EXISTS;
    // A blank print processor or data type is stored as "winprint" or "RAW". The record is taken
    // by value, so the caller's copy keeps its blanks.
    if (record.printProcessor.empty()) record.printProcessor = "winprint";
    if (record.datatype.empty()) record.datatype = "RAW";
    DWORD error = WritePrinterRecord(key, record);
    RegKey data;
    // The data subkey is made together with the printer, so a new printer already has the key that
    // the printer data calls open without creating it.
    if (error == ERROR_SUCCESS) error = RegKey::Create(location.root, location.DataKeyPath(), data);
    if (error != ERROR_SUCCESS)
        RegDeleteTreeA(location.root, location.keyPath.c_str());  // no half-made printer stays behind
    return error;
}

}  // namespace

// The checks run in a fixed order: server name, level, buffer, printer name, port, driver. The
// first one that fails sets the last error, and nothing is written until all of them pass. On
// success the caller gets a new handle bound to the printer's location.
MFPAPI HANDLE WINAPI AddPrinterA(LPSTR pName, DWORD Level, LPBYTE pPrinter)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE {
        // Printers are added on this machine only; there are no remote print servers to add them to.
        if (pName != nullptr && *pName != '\0') return FailWith(ERROR_INVALID_NAME), nullptr;
        if (Level != 2) return FailWith(ERROR_INVALID_LEVEL), nullptr;
        if (pPrinter == nullptr) return FailWith(ERROR_INVALID_PARAMETER), nullptr;
        // Level is known to be 2 at this point, so the buffer is read as PRINTER_INFO_2A. Any null
        // text pointer in it becomes an empty string.
        const PrinterRecord record = RecordFromInfo2(*reinterpret_cast<const PRINTER_INFO_2A *>(pPrinter));
        // A name containing a backslash, such as "\\srv\q", fails here. Connections therefore
        // cannot be added through this call.
        if (!IsValidLocalPrinterName(record.printerName)) return FailWith(ERROR_INVALID_PRINTER_NAME), nullptr;
        if (record.portName.empty()) return FailWith(ERROR_UNKNOWN_PORT), nullptr;
        if (DWORD error = CheckDriverInstalled(record.driverName); error != ERROR_SUCCESS)
            return FailWith(error), nullptr;
        // This dereference cannot fail. The name has just passed the same IsValidLocalPrinterName
        // check that LocatePrinter applies, and with no backslashes it takes LocatePrinter's local
        // branch.
        const PrinterLocation location = *LocatePrinter(record.printerName);
        if (DWORD error = CreatePrinter(location, record); error != ERROR_SUCCESS) return FailWith(error), nullptr;
        return NewPrinterHandle(location);
    });
}

// The whole key tree at the handle's location is removed, so this also removes connections opened
// by their "\\server\share" name. The handle itself stays open and must still be closed. A later
// GetPrinterA on it fails because the record can no longer be read.
MFPAPI BOOL WINAPI DeletePrinter(HANDLE hPrinter)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        const auto location = LookUpPrinterHandle(hPrinter);
        if (!location) return FALSE;
        // Every failure of the tree delete, store errors included, is reported as
        // ERROR_INVALID_PRINTER_NAME.
        if (RegDeleteTreeA(location->root, location->keyPath.c_str()) != ERROR_SUCCESS)
            return FailWith(ERROR_INVALID_PRINTER_NAME);
        return TRUE;
    });
}

MFPAPI BOOL WINAPI DeletePrinterA(HANDLE hPrinter)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return DeletePrinter(hPrinter); });
}

// A connection is stored as a key under the user's connections key. For example, "\\srv\q" becomes
// the key ",,srv,q" with Server "\\srv", the provider name and the network attribute.
MFPAPI BOOL WINAPI AddPrinterConnectionA(LPSTR pName)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // A null name is treated as empty. LocatePrinter rejects an empty name, so the call fails
        // with ERROR_INVALID_PRINTER_NAME.
        const auto location = LocatePrinter(pName ? pName : "");
        // Local names do locate, but with connection false, so they are refused here as well.
        if (!location || !location->connection) return FailWith(ERROR_INVALID_PRINTER_NAME);
        RegKey key;
        bool created = false;
        if (LSTATUS status = RegKey::Create(location->root, location->keyPath, key, &created); status != ERROR_SUCCESS)
            return FailWith(status);
        // A second add of the same connection succeeds and leaves the values already stored
        // untouched.
        if (!created) return TRUE;  // already connected
        // All three writes are made, in order, before any result is checked.
        const DWORD status[] = {
            static_cast<DWORD>(key.SetText("Server", "\\\\" + location->server)),
            static_cast<DWORD>(key.SetText("Provider", "win32spl.dll")),
            static_cast<DWORD>(key.SetDword("Attributes", PRINTER_ATTRIBUTE_NETWORK)),
        };
        // The first failing status is the one reported. The key tree is removed first so that no
        // connection is left with only some of its values.
        for (DWORD error : status)
            if (error != ERROR_SUCCESS) {
                RegDeleteTreeA(location->root, location->keyPath.c_str());
                return FailWith(error);
            }
        return TRUE;
    });
}

// Removing a connection that was never added fails: RegDeleteTreeA reports the missing key, and
// that is turned into ERROR_INVALID_PRINTER_NAME.
MFPAPI BOOL WINAPI DeletePrinterConnectionA(LPSTR pName)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        const auto location = LocatePrinter(pName ? pName : "");
        if (!location || !location->connection) return FailWith(ERROR_INVALID_PRINTER_NAME);
        if (RegDeleteTreeA(location->root, location->keyPath.c_str()) != ERROR_SUCCESS)
            return FailWith(ERROR_INVALID_PRINTER_NAME);
        return TRUE;
    });
}
