// Printer data: named values kept with each printer under its "PrinterDriverData" key.
#include <cstring>

#include "mfpwin/spooler.h"
#include "printer_handles.h"
#include "reg_key.h"
#include "spooler_error.h"
#include "common/c_boundary.h"

using namespace mfpwin::spooler;

namespace {

// Opens the printer's data key; the printer itself must still exist.
DWORD OpenDataKey(HANDLE printer, bool create, RegKey &key)
{
    // The printer's key is opened first. Because of this, a deleted printer fails with
    // ERROR_INVALID_PRINTER_NAME even when create is true, instead of RegCreateKeyExA making its
    // key again on the way to the data key.
    const auto location = LookUpPrinterHandle(printer);
    if (!location) return ERROR_INVALID_HANDLE;
    RegKey printerKey;
    if (LSTATUS status = RegKey::Open(location->root, location->keyPath, KEY_READ, printerKey); status != ERROR_SUCCESS)
        return StoreErrorOr(status, ERROR_INVALID_PRINTER_NAME);
    const LSTATUS status = create ? RegKey::Create(location->root, location->DataKeyPath(), key)
                                  : RegKey::Open(location->root, location->DataKeyPath(), KEY_ALL_ACCESS, key);
    // When creating, the raw registry status is returned. When only opening, a missing data key
    // becomes ERROR_FILE_NOT_FOUND, and store errors pass through.
    return status == ERROR_SUCCESS ? ERROR_SUCCESS
           : create                ? static_cast<DWORD>(status)
                                   : StoreErrorOr(status, ERROR_FILE_NOT_FOUND);
}

}  // namespace

// The size and type are reported before the buffer is checked. For example, a 12-byte value asked
// for with nSize 8 sets *pcbNeeded to 12, returns ERROR_MORE_DATA and copies nothing, so the
// caller can retry with 12.
MFPAPI DWORD WINAPI GetPrinterDataA(HANDLE hPrinter, LPSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                    LPDWORD pcbNeeded)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> DWORD {
        if (pValueName == nullptr || pcbNeeded == nullptr) return ERROR_INVALID_PARAMETER;
        RegKey key;
        if (DWORD error = OpenDataKey(hPrinter, false, key); error != ERROR_SUCCESS) return error;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        if (LSTATUS status = key.Query(pValueName, type, data); status != ERROR_SUCCESS)
            return StoreErrorOr(status, ERROR_FILE_NOT_FOUND);
        *pcbNeeded = static_cast<DWORD>(data.size());
        if (pType) *pType = type;
        if (nSize < data.size()) return ERROR_MORE_DATA;
        // A zero-length value succeeds even with a null pData, since nothing needs to be copied.
        if (pData == nullptr && !data.empty()) return ERROR_INVALID_USER_BUFFER;
        if (!data.empty()) std::memcpy(pData, data.data(), data.size());
        return ERROR_SUCCESS;
    });
}

// The data key is created when it is missing. Type is passed to the registry unchecked, and the
// registry's status is returned as it is.
MFPAPI DWORD WINAPI SetPrinterDataA(HANDLE hPrinter, LPSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> DWORD {
        if (pValueName == nullptr || (pData == nullptr && cbData != 0)) return ERROR_INVALID_PARAMETER;
        RegKey key;
        if (DWORD error = OpenDataKey(hPrinter, true, key); error != ERROR_SUCCESS) return error;
        return key.Set(pValueName, Type, pData, cbData);
    });
}

MFPAPI DWORD WINAPI DeletePrinterDataA(HANDLE hPrinter, LPSTR pValueName)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> DWORD {
        if (pValueName == nullptr) return ERROR_INVALID_PARAMETER;
        RegKey key;
        if (DWORD error = OpenDataKey(hPrinter, false, key); error != ERROR_SUCCESS) return error;
        // The registry's own status is returned, for example ERROR_FILE_NOT_FOUND for a value that
        // is not there.
        return RegDeleteValueA(key.Handle(), pValueName);
    });
}

// Values are walked by index. A printer without a data key reads as an empty list, and an index
// past the last value returns RegEnumValueA's ERROR_NO_MORE_ITEMS.
MFPAPI DWORD WINAPI EnumPrinterDataA(HANDLE hPrinter, DWORD dwIndex, LPSTR pValueName, DWORD cbValueName,
                                     LPDWORD pcbValueName, LPDWORD pType, LPBYTE pData, DWORD cbData, LPDWORD pcbData)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> DWORD {
        if (pcbValueName == nullptr || pcbData == nullptr) return ERROR_INVALID_PARAMETER;
        RegKey key;
        if (DWORD error = OpenDataKey(hPrinter, false, key); error != ERROR_SUCCESS)
            return error == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : error;
        // The buffer holds the longest allowed value name plus its terminator. On return,
        // nameLength is the name's length without the terminator.
        std::vector<char> name(MFP_REG_MAX_VALUE_NAME + 1);
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (LSTATUS status =
                RegEnumValueA(key.Handle(), dwIndex, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
            status != ERROR_SUCCESS)
            return status;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        // The enumeration call fetched only the name, so the value is queried again by that name
        // to get its type and bytes.
        if (LSTATUS status = key.Query(name.data(), type, data); status != ERROR_SUCCESS) return status;
        *pcbValueName = nameLength + 1;
        *pcbData = static_cast<DWORD>(data.size());
        if (pType) *pType = type;
        // The needed name size counts the terminator, so "Tray" needs 5. Both sizes are reported
        // before the call fails with ERROR_MORE_DATA.
        if (cbValueName < *pcbValueName || cbData < *pcbData) return ERROR_MORE_DATA;
        if (pValueName == nullptr || (pData == nullptr && !data.empty())) return ERROR_INVALID_USER_BUFFER;
        // The copy includes the terminator, because the count already added one for it.
        std::memcpy(pValueName, name.data(), *pcbValueName);
        if (!data.empty()) std::memcpy(pData, data.data(), data.size());
        return ERROR_SUCCESS;
    });
}
