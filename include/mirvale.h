// libmirvale.so: the device questions and job-option dialogs of the printer driver's user
// interface. Every export has C linkage; load the library by file name (LoadLibraryA or dlopen)
// and look the functions up by these names, or link against it.
//
// Printer name and brand code are 8-bit texts of the caller; the brand code is decimal text
// (3 selects the partner brand's discovery data, any other value the maker's). A printer handle
// may be null: the printer is then opened by name and closed again before the call returns.
// A caller's handle is never closed.
#pragma once

#include "mfpwin/types.h"

#define MIRVALE_API MFP_EXTERN_C __attribute__((visibility("default")))

// The short (8.3) form of longPath into shortPath (260 bytes): its length without terminator,
// the size needed when it does not fit in 260 bytes, or 0 on failure.
MIRVALE_API int GetShortPathNameFromDll(const char *longPath, char *shortPath);

// 1 when the printer's device belongs to one of the three listed device families (by its
// sysObjectID); 0 otherwise and on every failure. Shows no message.
MIRVALE_API int GetMFPModel(char *printerName, char *brandCode, HANDLE printer);

// The device's two features as a 4-letter code into featureCode (at least 5 bytes): "f", 't' or
// 'f' for feature F, "m", 't' or 'f' for feature M. "ftmt" whenever the device cannot be asked.
MIRVALE_API void AbvPrinterCheck(char *printerName, char *brandCode, char *featureCode, HANDLE printer);

// Policy flags of the device: 1 on, 0 off (also when the device does not answer, and after the
// connection-failure message when no session can be opened), -1 when the printer cannot be
// read or its address cannot be resolved. IsUserAccountenforced does not stop on an unresolved
// address and returns -5 when its request timed out.
MIRVALE_API int IsDeptCodeEnforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsUserAccountenforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsConfirmDialogEnforced(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsBlackFreeModeEnabled(char *printerName, char *brandCode, HANDLE printer);
MIRVALE_API int IsPrivPasswordEncryptEnabled(char *printerName, char *brandCode, HANDLE printer);

// ---- Document boxes ----

// One box of the device, as GetBoxInfo hands it back: 144 bytes from the global heap, fixed
// memory, each freed by the caller with GlobalFree. The list ends with an entry whose fields are
// all zero.
typedef struct MIRVALE_BOX_ENTRY {
    char number[64];                 // the box number as decimal text, zero-terminated
    char name[68];                   // the box name in the process's ANSI code page (GetACP),
                                     // zero-terminated, at most 67 bytes, never ending in half a
                                     // double-byte character
    unsigned char reserved[4];       // zero
    struct MIRVALE_BOX_ENTRY *next;  // the next entry; null in the final zero entry
} MIRVALE_BOX_ENTRY;

// The device's boxes from its box table, except the table's first row: *boxList receives the
// first entry (rows 2 to n, then the zero entry) and the result is the number of boxes handed
// back, without the zero entry. -1 when the table has no rows (*boxList is set to null, the last
// error to 0) and on every failure (*boxList untouched, nothing handed back, the last error set:
// ERROR_INVALID_PRINTER_NAME, ERROR_HOST_UNREACHABLE, ERROR_NETWORK_UNREACHABLE, ERROR_TIMEOUT,
// ERROR_BAD_NET_RESP (58) for a request the device refused or answered wrongly,
// ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER for a null boxList). A list handed back clears
// the last error. brandCode is passed to the address resolution as it is; the printer handle is
// used on every system. Names are converted into the code page of GetACP (see docs/boxes.md).
MIRVALE_API int GetBoxInfo(char *printerName, int brandCode, MIRVALE_BOX_ENTRY **boxList, HANDLE printer);

// The same boxes written to the file outputPath (created or truncated): one 132-byte record per
// box (64 bytes number, 68 bytes name, as in MIRVALE_BOX_ENTRY), then one zero record. Returns
// the number of boxes written without the zero record; -1 when the table has no rows (an empty
// file is created, the last error is 0) and on every failure (no file is left; the last errors
// of GetBoxInfo, or the file's: ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_CANTWRITE).
// The printer is opened by name.
MIRVALE_API int GetBoxInfo9x(char *printerName, char *brandCode, char *outputPath);

// Whether box access needs a password: 0 when the device's box-access row for no password does
// not open box 0, or when the device setting 9983 is "1"; 1 otherwise, and 1 whenever the printer
// cannot be read, its address cannot be resolved or no session can be opened. The last error is
// set when the answer rests on a failed device read (a 0 that comes from a box-access request that
// failed included) and cleared when the device answered both requests. unreachableLatch is
// passed to the address resolution (may be null). The caller's handle is dropped on Windows 9x.
MIRVALE_API int GetBoxStatusEx(char *printerName, char *brandCode, HANDLE printer, int *unreachableLatch);
// GetBoxStatusEx without a latch.
MIRVALE_API int GetBoxStatus(char *printerName, char *brandCode, HANDLE printer);

// Asks the device whether `password` (decimal digits; empty: no password) opens box `boxNumber`
// (decimal, 0 to 255; any other number opens nothing) and, while it does not, shows the password
// dialog (template 4047) and asks again with what the user enters. Returns 10 when a password was
// accepted, 11 when the user cancelled, -1 when the address cannot be resolved, no session can be
// opened or a request fails (no message is shown; the last error is set; cleared on 10 and 11).
// passwordOut (a caller buffer of 10 bytes, or null to keep nothing) is written after each dialog
// pass only: the password entered, at most 5 characters and a terminator, byte 9 zero; empty for
// "no password". When the first password is accepted it is not written. The caller's handle is
// dropped on Windows 9x.
MIRVALE_API int CheckBoxPassword(char *printerName, char *brandCode, char *boxNumber, char *password, char *passwordOut,
                                 HANDLE printer);
