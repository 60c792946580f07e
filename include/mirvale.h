// libmirvale.so: the device questions and job-option dialogs of the printer driver's user
// interface. Every export has C linkage; load the library by file name (LoadLibraryA or dlopen)
// and look the functions up by these names, or link against it.
//
// Printer name and brand code are 8-bit texts of the caller; the brand code is decimal text
// (3 selects the partner brand's discovery data, any other value the maker's). A printer handle
// may be null: the printer is then opened by name and closed again before the call returns.
// A caller's handle is never closed.
//
// Last error of the device questions (GetMFPModel, AbvPrinterCheck and the policy flags): the
// return values below stay as they are, and each question also sets the thread's last error, so
// a caller can tell an answer of the device from a value that stands in for a failed read:
//   0                           every request was answered by the device;
//   ERROR_TIMEOUT               a request got no answer in time;
//   ERROR_NOT_FOUND             the device does not have an object asked (noSuchName or an
//                               SNMPv2c exception);
//   ERROR_BAD_NET_RESP          the device answered a request with another error status;
//   ERROR_INVALID_DATA          an answer did not fit its request;
//   ERROR_NETWORK_UNREACHABLE   a request could not be sent, or no SNMP session could be opened;
//   ERROR_HOST_UNREACHABLE      the printer's device address could not be resolved;
//   ERROR_INVALID_PRINTER_NAME  there is no such printer;
//   ERROR_BADDB, ERROR_CANTOPEN, ERROR_CANTREAD, ERROR_ACCESS_DENIED
//                               the printer's record could not be read: the registry store is
//                               damaged or cannot be opened or read.
// The first failed request of a question names the error.
#pragma once

#include "mfpwin/types.h"

#define MIRVALE_API MFP_EXTERN_C __attribute__((visibility("default")))

// The short (8.3) form of longPath into shortPath (260 bytes): its length without terminator,
// the size needed when it does not fit in 260 bytes, or 0 on failure.
MIRVALE_API int GetShortPathNameFromDll(const char *longPath, char *shortPath);

// 1 when the printer's device belongs to one of the three listed device families (by its
// sysObjectID); 0 otherwise and on every failure. Shows no message. Last error: 0 when the
// device answered, else why not (above).
MIRVALE_API int GetMFPModel(char *printerName, char *brandCode, HANDLE printer);

// The device's two features as a 4-letter code into featureCode (at least 5 bytes): "f", 't' or
// 'f' for feature F, "m", 't' or 'f' for feature M. "ftmt" whenever the device cannot be asked; an object the device
// does not answer reads as 't'. Last error: 0 when every object asked was answered, else why one was not (above).
MIRVALE_API void AbvPrinterCheck(char *printerName, char *brandCode, char *featureCode, HANDLE printer);

// Policy flags of the device: 1 on, 0 off (also when the device does not answer, and after the
// connection-failure message when no session can be opened), -1 when the printer cannot be
// read or its address cannot be resolved. IsUserAccountenforced does not stop on an unresolved
// address and returns -5 when its request timed out. Last error: 0 when every object asked was
// answered (the value is the device's), else why one was not (above); a 0 with a last error set
// means "not known", not "off".
MIRVALE_API int IsDeptCodeEnforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsUserAccountenforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsConfirmDialogEnforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsBlackFreeModeEnabled(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsPrivPasswordEncryptEnabled(char *printerName, char *brandCode, HANDLE printer);
