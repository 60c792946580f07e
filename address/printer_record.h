// The printer's spooler record and its printer data, read the way the resolver and the device
// query need them.
#pragma once

#include <memory>

#include "mfpwin.h"

namespace mfpaddress {

struct PrinterRecordFree {
    void operator()(PRINTER_INFO_2A *record) const;
};
using PrinterRecord = std::unique_ptr<PRINTER_INFO_2A, PrinterRecordFree>;

// Printer handles that PrinterInUse opened by name and that are not closed yet.
int OpenedPrinterCount();

// The printer handle a call works with: the caller's own, or one opened here by name, which the
// holder closes when it goes or at Close. A caller's handle is never closed.
class PrinterInUse {
public:
    explicit PrinterInUse(HANDLE callers = nullptr) : handle_(callers) {}
    ~PrinterInUse() { Close(); }
    PrinterInUse(const PrinterInUse &) = delete;
    PrinterInUse &operator=(const PrinterInUse &) = delete;

    // The printer's level-2 record, the printer opened by name first when no handle is held.
    // Null on failure, with the last error of the failed open or read
    // (ERROR_INVALID_PRINTER_NAME for no such printer, a store error when the registry cannot be
    // read); a printer opened here for it is closed again.
    PrinterRecord ReadRecord(const char *printerName);
    // Opens the printer by name when no handle is held; false, with the open's last error, when
    // it cannot be opened.
    bool Open(const char *printerName);

    HANDLE Handle() const { return handle_; }
    // Closes a handle opened here now; a caller's handle is only let go.
    void Close();

private:
    HANDLE handle_;
    bool openedHere_ = false;
};

// Reads the printer data value as text into a zero-filled 260-byte buffer with a 259-byte
// limit. Only text values (REG_SZ, REG_EXPAND_SZ) count; a missing value, a value of another
// type or one too long for the limit is "not read". A null handle reads nothing.
bool ReadPrinterText(HANDLE printer, const char *valueName, char (&buffer)[260]);

// True when the printer has a data value of that name, of whatever type and size.
bool HasPrinterData(HANDLE printer, const char *valueName);

}  // namespace mfpaddress
