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

// The device address of the printer, as the driver's user interface shows or passes it on.
// address must hold at least 260 bytes; nothing longer is ever written. 1 when an address was
// written, 0 otherwise (the buffer may then hold a partial result). The brand code is a number
// here (3: the partner brand). GetControllerAddress reads the printer through the caller's handle
// (a null handle gives 0); GetControllerAddressforFax opens the printer by name when the handle
// is null (and on Windows 9x) and closes it again before it returns. Neither sets a last error
// of its own or shows a message.
MIRVALE_API int GetControllerAddress(HANDLE printer, int brandCode, char *address);
MIRVALE_API int GetControllerAddressforFax(int brandCode, char *address, char *printerName, HANDLE printer);

#ifndef ERROR_HOST_UNREACHABLE
#define ERROR_HOST_UNREACHABLE 1232L
#endif

// Whether the device's HSP setting is on: 1 when the device answers a non-zero value, 0 when it
// answers 0 or does not answer (last error ERROR_TIMEOUT), 1 as well when it cannot be asked at
// all: no printer record (last error ERROR_INVALID_PRINTER_NAME), no address
// (ERROR_HOST_UNREACHABLE), no SNMP session (ERROR_NOT_SUPPORTED). Last error 0 when the device
// answered. The handle is not used on Windows 9x. unreachableLatch (may be NULL) carries a failed
// family check of the address resolution from one call to the next. Shows no message.
MIRVALE_API int GetHSPStatusEx(char *printerName, char *brandCode, HANDLE printer, int *unreachableLatch);
// GetHSPStatusEx with a NULL latch.
MIRVALE_API int GetHSPStatus(char *printerName, char *brandCode, HANDLE printer);

// Layout of GetAdvancedProfileStrings' buffers. The text buffer holds three lists of fixed
// 256-byte slots, one after the other; slot n (from 1) of a list holds row n of its column, slot
// 0 and the slot after the last row stay zero. A slot is zero-padded and not terminated when its
// text fills all 256 bytes: bound every read of a slot by its size.
#define MIRVALE_PROFILE_SLOT_SIZE 256
#define MIRVALE_PROFILE_LIST1_ROWS 16
#define MIRVALE_PROFILE_LIST2_ROWS 16
#define MIRVALE_PROFILE_LIST3_ROWS 64
#define MIRVALE_PROFILE_TEXT_SIZE 26112
#define MIRVALE_PROFILE_SETTINGS 5

// The device's advanced profiles: texts (MIRVALE_PROFILE_TEXT_SIZE bytes) receives the three
// lists, settings (MIRVALE_PROFILE_SETTINGS ints) the settings: [0] row 1, [1] row 2 plus 1,
// [2] row 3, [3] always 1, [4] row 4 of the settings column; a row the device does not answer
// keeps its default (0, 1, 0, 1, 1). Both buffers are cleared to those defaults first. A list
// ends at its first row the device does not answer. Returns 1 once the device's sessions were
// open (however many rows answered; last error 0 when every setting answered, ERROR_TIMEOUT
// otherwise), 0 when the printer cannot be read or its address not resolved (no message) or, after
// the connection-failure message, when no SNMP session can be opened; ERROR_INVALID_PARAMETER
// for a NULL buffer. The handle is not used on Windows 9x.
MIRVALE_API int GetAdvancedProfileStrings(int *settings, char *texts, char *printerName, char *brandCode,
                                          HANDLE printer);
