// The model name a printer's device reports, read on the retrieval's road (printer record,
// device address, community target) before any model code is known.
#pragma once

#include "address/device_link.h"
#include "mfpwin.h"

namespace mfpdevcfg {

// Reads the device's model-name text into name. The brand code goes to the address resolver as
// the record's model code would. 0 when the device answered; otherwise the last error telling
// why not (ERROR_INVALID_PRINTER_NAME, ERROR_HOST_UNREACHABLE, a device read error).
DWORD ReadPrinterModelName(const char *printerName, int brandCode, char (&name)[mfpaddress::kDeviceTextSize]);

}  // namespace mfpdevcfg
