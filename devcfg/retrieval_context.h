// What one configuration retrieval shares between the export's thread (progress dialog, waits)
// and its worker thread.
#pragma once

#include "address/device_link.h"
#include "mfpwin.h"
#include "tolsen.h"

namespace mfpdevcfg {

inline constexpr size_t kPrinterNameCopySize = 261;

struct RetrievalContext {
    unsigned char failed = 0;     // set by the worker when the retrieval failed
    mfpaddress::DeviceLink link;  // target, IPX mode and IPv6 binding of the device
    int succeeded = 0;            // set by the worker: 1 after a successful retrieval
    int showDialog = 0;           // 1: progress dialog shown, the address search may ask the user
    const char *discoveryDataFile = nullptr;
    HANDLE readyEvent = nullptr;
    HANDLE cancelEvent = nullptr;
    HWND dialog = nullptr;  // the progress dialog, stored by the dialog before it sets the ready event
    char printerName[kPrinterNameCopySize] = {};
    int unreachableLatch = 0;
    HANDLE printer = nullptr;
    TOLSEN_DEVICE_CONFIG *record = nullptr;
    // Module whose string table the address-search question is loaded from.
    HINSTANCE resources = nullptr;
    // Why the retrieval failed, handed to the caller as its last error (0 on success).
    DWORD failure = 0;
};

// Copies the record's printer name (at most 260 characters) into the zero-filled copy.
void CopyPrinterName(RetrievalContext &context, const TOLSEN_DEVICE_CONFIG &record);

}  // namespace mfpdevcfg
