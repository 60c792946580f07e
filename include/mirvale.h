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
