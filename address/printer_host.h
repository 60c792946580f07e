// The older road from a printer to its device that the dialog exports use: the printer looked
// up in several spooler enumerations and in the port monitors' registry keys, giving a numeric
// address or a host name; and the machine-wide discovery cache.
#pragma once

#include "mfpwin.h"

namespace mfpaddress {

// The host output holds at most kHostSize - 1 characters and a terminator; callers give at
// least kHostSize bytes.
constexpr size_t kHostSize = 255;

// FindPrinterHost results.
constexpr int kHostNotFound = 0;
constexpr int kHostName = 1;     // a host or server name (or the output left as it was)
constexpr int kHostNumeric = 2;  // a numeric address from a port monitor's registry data

// The passes in order: an address in the name (a trailing ',' is removed from printerName), the
// network printers, the local printers (share server or AIPP host), the connections (matched on
// the driver name), the port monitors' keys of the last matching local printer, all printers,
// the Internet Print Provider's port, and last a "\\server\..." printer name. handle may be null.
int FindPrinterHost(char *printerName, char *output, HANDLE handle);

// The device address the job monitor's machine-wide discovery cache holds for the printer's
// port, into output (at least kHostSize bytes); empty when there is none. Always 1.
int ReadMachineDiscoveryCache(const char *printerName, char *output);

}  // namespace mfpaddress
