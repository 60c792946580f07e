/*
 * Keeps a count of printer handles opened by name, and reads a printer's level-2 record and its
 * text data values through the spooler. PrinterInUse holds either a caller's handle or one it
 * opens itself, and only handles it opened are counted and closed. ReadRecord sizes the record
 * with a first GetPrinterA call and fills a calloc'ed block with a second; PrinterRecordFree frees
 * that block. The data readers work on whatever handle they are given.
 */
#include "address/printer_record.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace mfpaddress {

// Raised once per successful open by name and lowered once per close of such a handle. It is
// atomic so that concurrent opens and closes keep the count exact.
static std::atomic<int> openedPrinters{0};

// std::free matches the std::calloc that ReadRecord allocates with.
void PrinterRecordFree::operator()(PRINTER_INFO_2A *record) const { std::free(record); }

int OpenedPrinterCount() { return openedPrinters.load(); }

bool PrinterInUse::Open(const char *printerName)
{
    // A handle already held, whether the caller's or one opened earlier, is reused and not counted
    // again.
    if (handle_ != nullptr) return true;
    if (printerName == nullptr || !OpenPrinterA(const_cast<char *>(printerName), &handle_, nullptr)) {
        // The failed open may have written to handle_, so it is reset; Close and a later Open then
        // see no handle.
        handle_ = nullptr;
        return false;
    }
    ++openedPrinters;
    openedHere_ = true;
    return true;
}

PrinterRecord PrinterInUse::ReadRecord(const char *printerName)
{
    // Taken before Open, so that on failure only a handle opened by this call is closed again; a
    // handle held beforehand stays open.
    const bool byName = handle_ == nullptr;
    if (!Open(printerName)) return nullptr;
    DWORD needed = 0;
    // With a null buffer this sizing call fails by design and reports the bytes needed for the
    // record plus its strings.
    GetPrinterA(handle_, 2, nullptr, 0, &needed);
    PrinterRecord record;
    // A size below the structure means the sizing call failed (needed stays 0, for instance), so
    // nothing is allocated and the record stays null.
    if (needed >= sizeof(PRINTER_INFO_2A)) {
        record.reset(static_cast<PRINTER_INFO_2A *>(std::calloc(1, needed)));
        // The second read can still fail, for example if the record grew in between; the block is
        // then freed.
        if (record && !GetPrinterA(handle_, 2, reinterpret_cast<LPBYTE>(record.get()), needed, &needed)) record.reset();
    }
    if (!record && byName) {
        const DWORD error = GetLastError();  // why the record could not be read, kept for the caller
        // Close makes its own calls that can overwrite the last error, so the error is saved and
        // then restored.
        Close();
        SetLastError(error);
    }
    return record;
}

void PrinterInUse::Close()
{
    if (openedHere_) {
        ClosePrinter(handle_);
        // Only handles opened here were counted, so only those are subtracted.
        --openedPrinters;
    }
    handle_ = nullptr;
    openedHere_ = false;
}

bool ReadPrinterText(HANDLE printer, const char *valueName, char (&buffer)[260])
{
    // Zero-filling the buffer and passing a 259-byte limit keeps the last byte a terminator, even
    // when the stored text has none.
    std::memset(buffer, 0, sizeof buffer);
    if (printer == nullptr) return false;
    DWORD type = REG_NONE;
    DWORD needed = 0;
    const DWORD status = GetPrinterDataA(printer, const_cast<char *>(valueName), &type,
                                         reinterpret_cast<LPBYTE>(buffer), sizeof buffer - 1, &needed);
    // Failure includes ERROR_MORE_DATA for values over the limit. The buffer is cleared again
    // because the failed call may have written to it.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        std::memset(buffer, 0, sizeof buffer);
        return false;
    }
    return true;
}

bool HasPrinterData(HANDLE printer, const char *valueName)
{
    if (printer == nullptr) return false;
    DWORD type = REG_NONE;
    DWORD needed = 0;
    // The zero-size query fails with ERROR_MORE_DATA when the value exists. Any status other than
    // ERROR_FILE_NOT_FOUND, including other errors, counts as present.
    return GetPrinterDataA(printer, const_cast<char *>(valueName), &type, nullptr, 0, &needed) != ERROR_FILE_NOT_FOUND;
}

}  // namespace mfpaddress
