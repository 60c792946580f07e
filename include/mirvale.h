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
// The device questions may be called from several threads at once, for the same printer or
// others, and answer as when called one after another: each query keeps its IPX mode flag (is the
// device reached over IPX) per thread and shares nothing else with other queries (printer
// handle, sessions, target and answer are its own). Keep it so: a query state shared across
// threads would make concurrent callers read each other's transport. A question that shows the
// connection-failure message shows it on its caller's thread.
//
// No export lets an exception out: an internal failure (such as running out of memory) ends the
// call with the export's failure result (0 for GetMFPModel and GetShortPathNameFromDll, "ftmt"
// for AbvPrinterCheck, -1 for the policy flags) and ERROR_NOT_ENOUGH_MEMORY or
// ERROR_INTERNAL_ERROR as the thread's last error.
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
// Department-code and DIN entry dialogs, shown modally without a parent window; none of them
// reads the device. They return 1 when the user confirmed and 0 when the dialog was cancelled or
// closed; a null argument returns 0 with ERROR_INVALID_PARAMETER and shows nothing. The last
// error is otherwise left alone.
//
// ValidateDepartmentCode: the dialog opens with code's text (read up to 255 characters); on
// "Kontynuuj" the entered code (1 to 5 ASCII digits, never "00000") replaces it. code must hold
// the longer of its initial text and 5 characters, plus the terminator. Cancelled: unchanged.
MIRVALE_API int ValidateDepartmentCode(char *code);
// ValidateDIN: the dialog opens with din's text; on "&Continue" the five entered digits and the
// terminator are written into din (at least 6 bytes). Cancelled: unchanged.
MIRVALE_API int ValidateDIN(char *din);
// ValidateDIN1: the dialog opens empty; on "&Continue" *din receives a new 256-byte buffer
// holding the five digits and the terminator. The caller owns it and gives it back with
// ReleaseDIN1 (never with free or another library's allocator). Cancelled: *din is untouched.
MIRVALE_API int ValidateDIN1(char **din);
// Releases a buffer ValidateDIN1 handed out; null is ignored.
MIRVALE_API void ReleaseDIN1(char *din);

// Scheduled print time. display receives "<short date> <time without seconds>" in the user's
// locale (512 bytes); the seconds stamp is "T" and the moment's seconds since 1970 UTC, low 32
// bits as a signed decimal (13 bytes); the digit stamp is "YYYYMMDD HHMM" in local time (14
// bytes). A null buffer returns 0 with ERROR_INVALID_PARAMETER and shows nothing; the last
// error is otherwise left alone. The dialog is topmost and has no parent window.
//
// ScheduleDateTime: rangeMode 1 allows dates up to one calendar month ahead, any other value up
// to 2038-01-17; a moment before the current minute is refused in the dialog. OK: the picked
// date and time into display, their seconds stamp (seconds 0) into stamp; returns 1. Cancelled:
// both from the current time (the stamp as GetCurrentTimePJL gives it); returns 0.
MIRVALE_API int ScheduleDateTime(char *display, char *stamp, int rangeMode);
// ScheduleDateTime16: the same dialog with dates up to 2038-01-17 and the digit stamp.
MIRVALE_API int ScheduleDateTime16(char *display, char *stamp);
// The current local date and time as the display string; returns 1.
MIRVALE_API int GetCurrentTimeS(char *display);
// The current moment as the seconds stamp, seconds included; returns 1.
MIRVALE_API int GetCurrentTimePJL(char *stamp);

// Whether the device knows the department code in code (read up to 255 characters). While it
// does not, the department-code dialog (ValidateDepartmentCode) asks for another code, which
// replaces code's text, and the device is asked again; code must therefore hold the longer of
// its initial text and 5 characters, plus the terminator. Returns 1 when the device knows the
// code now in code; 0 when the user cancelled the dialog (code holds the code last tried); 2
// when a request failed, after the connection-failure message (code holds the code last tried);
// -1 when the printer cannot be read or its address cannot be resolved (no request, no window).
// When the initial code is empty, a failed request counts as "not registered" and the dialog is
// shown instead of the message. A code whose object would not fit 255 characters is not sent
// and counts as not registered; so is a code that is not a number (anything but the ASCII digits
// of a value up to 4294967295, such as "12a", "-5" or "10001 "), with the last error
// ERROR_INVALID_PARAMETER while it is the code in code. Last error: 0 when the device answered the last code asked;
// otherwise the code of the failed request, as for the flag questions above (ERROR_TIMEOUT,
// ERROR_NOT_FOUND, ERROR_BAD_NET_RESP, ...); with -1 the query's failure
// (ERROR_INVALID_PRINTER_NAME, ERROR_HOST_UNREACHABLE, the store's error);
// ERROR_INVALID_PARAMETER for a null code.
MIRVALE_API int IsValidDeptCodeQnt(char *printerName, char *brandCode, char *code, HANDLE printer);
// Proof-user login (dialog "PanorelComposer Login"). The printer's host is looked up first; when
// no source knows the printer, IsGalvaneUser returns 1 at once (no dialog, buffers untouched)
// and IsGalvaneUser16 shows "Could not get printer name." and returns 0. Otherwise the dialog
// asks for a user name and password and checks them with the device's login service over IPX;
// only when the device accepts them does the export copy both (with their terminators) into
// userName and password and return 1. Cancel returns 0 with both buffers unchanged. A name and
// password that do not fit the 256-byte request are refused in the dialog, so each buffer of 256
// bytes is always enough. The fourth argument is not used; IsGalvaneUser16 reads the folder kind
// (2: a folder for administrators) through its pointer once. The last error is not used.
MIRVALE_API int IsGalvaneUser(char *userName, char *password, char *printerName, void *unused, unsigned int folderKind);
MIRVALE_API int IsGalvaneUser16(char *userName, char *password, char *printerName, void *unused,
                                unsigned int *folderKind);

// The device's address for the address book, in exactly the first 15 bytes of address (give at
// least 16 and keep the 16th zero): the text followed by zero bytes, unterminated when it has 15
// characters or more (an IPX address "NNNNNNNN-NNNNNNNNNNNN" keeps its first 15). The printer host
// lookup decides; a host name is resolved to its numeric address, else looked up among the IPX
// devices and in the machine-wide discovery cache. "000.000.000.000" when nothing is found or
// printerName is null. Returns 0 when address is null (nothing written) or memory runs out, 1
// otherwise. The last error is not used.
MIRVALE_API int GetIPAddressForAddrBk(char *printerName, char *address);

// Runs the maker's fax-discovery library for the printer: the driver file whose path contains
// "Fennor.dll" is loaded and its DoNetworkDiscoveryFaxEx called with the path of the driver file
// whose path contains "QVFAX.DAT" (empty when the driver has none: the call is made all the
// same), the printer's port name and the printer handle. A null handle: the printer is opened by
// name for the call and closed again. Returns 1 when the library reported success, else 0; no
// message is shown. Last error: 0 after success; ERROR_NOT_FOUND when the library found nothing;
// ERROR_FILE_NOT_FOUND when the driver has no such library file, ERROR_PROC_NOT_FOUND when it
// lacks the export, the load's error when it cannot be loaded; the printer read's error (as for
// the device questions) when the printer cannot be read.
MIRVALE_API int PnpFaxLocalDiscovery(char *printerName, HANDLE printer);
// The device address of the printer, as the driver's user interface shows or passes it on.
// address must hold at least 260 bytes; nothing longer is ever written. 1 when an address was
// written, 0 otherwise (the buffer may then hold a partial result). The brand code is a number
// here (3: the partner brand). GetControllerAddress reads the printer through the caller's handle
// (a null handle gives 0); GetControllerAddressforFax opens the printer by name when the handle
// is null (and on Windows 9x) and closes it again before it returns. Neither sets a last error
// of its own or shows a message.
MIRVALE_API int GetControllerAddress(HANDLE printer, int brandCode, char *address);
MIRVALE_API int GetControllerAddressforFax(int brandCode, char *address, char *printerName, HANDLE printer);

// Whether the device's HSP setting is on: 1 when the device answers a non-zero value, 0 when it
// answers 0 or the request fails (last error the request's code, as for the device questions
// above: ERROR_TIMEOUT, ERROR_NOT_FOUND, ERROR_BAD_NET_RESP, ...), 1 as well when it cannot be
// asked at all: no printer record (ERROR_INVALID_PRINTER_NAME or the store's error), no address
// (ERROR_HOST_UNREACHABLE), no SNMP session (ERROR_NETWORK_UNREACHABLE). Last error 0 when the
// device answered. The handle is not used on Windows 9x. unreachableLatch (may be NULL) carries a failed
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
// ends at its first row the device does not answer. A device that has answered nothing yet, or
// has just missed a request, counts as silent once a request times out: the rows after it are
// not asked. Returns 1 once the device's sessions were open (however many rows answered; last
// error 0 when every setting answered, else the code of the first setting that failed, as for
// the device questions above), 0 when the printer cannot be read
// or its address not resolved (no message) or, after the connection-failure message, when no
// SNMP session can be opened (last error as for the device questions above);
// ERROR_INVALID_PARAMETER for a NULL buffer. The handle is not used on Windows 9x.
MIRVALE_API int GetAdvancedProfileStrings(int *settings, char *texts, char *printerName, char *brandCode,
                                          HANDLE printer);

// Tab printing settings: one call finds the printer's device, asks it for its tab papers and
// shows the primary tab dialog ("Primary Tab Dialogue", modes 1, 2 and 3) or the tab printing
// dialog ("Tab Printing", any other mode), then writes the user's choices back. When the device
// cannot be reached, "Could not connect to the RX5080 device." is shown and the built-in tab
// papers are offered. Returns 1 in every case, after the dialog has closed; the last error is
// not used.
//   tabList     (out) at least MIRVALE_TAB_LIST_SIZE bytes. OK in the tab printing dialog with
//               entries writes the tab list text ("3I,5,7I"); Cancel copies inputTabList back
//               (cut to MIRVALE_TAB_LIST_SIZE - 1 characters) when it is not null. The primary
//               dialog never writes it. Nothing is written past MIRVALE_TAB_LIST_SIZE bytes.
//   manufacturer, cassette (in/out) indices of the tab paper and of the cassette (0 Lower
//               Drawer, 1 Bypass Feeder); null pointers are read as 0 and not written.
//   imageShift  (in/out, may be null) at least MIRVALE_IMAGE_SHIFT_SIZE bytes: in "13mm",
//               "0.5in"; out "13.000mm,13000.000".
//   inputTabList, printerName: texts of the caller, read only.
#define MIRVALE_TAB_LIST_SIZE 1040
#define MIRVALE_IMAGE_SHIFT_SIZE 19
MIRVALE_API int TabPrinting(int mode, char *tabList, int *manufacturer, int *cassette, char *imageShift,
                            const char *inputTabList, const char *printerName);

// The inserter paper dialog ("Inserter Unit Paper Size"), opened on the paper size initialCode
// (0 Letter, 1 A4, 2 Legal, 4 Ledger, 5 Folio, 6 A3, 8 B4, 9 B5, 10 Computer; other codes select
// nothing). OK writes the chosen code (0 when none was chosen) and the face-down check box
// (1 ticked, 0 not) and returns 1; Cancel writes nothing and returns 0. Null pointers are not
// written. It does not talk to the device; the last error is not used.
MIRVALE_API int GetInserterPaperSelected(int *paperSizeCode, int *faceDown, int initialCode);
