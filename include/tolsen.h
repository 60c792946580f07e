// libtolsen.so: device configuration retrieval, discovery set-up and the job-monitor hand-off
// of the printer driver. Its exports are declared here as they are built; load the library by
// file name (LoadLibraryA or dlopen) or link against it.
#pragma once

#include "mfpwin/types.h"

#define TOLSEN_API MFP_EXTERN_C __attribute__((visibility("default")))

#include <stddef.h>
#include <stdint.h>

// ---- Device configuration ----------------------------------------------------------------

// The driver's device configuration record: byte-packed, 32-bit little-endian integers, owned
// by the caller. The printer name and the model code are read; the other fields are written by
// the retrieval where it learns them and otherwise keep the caller's values. The reserved and
// driver-private bytes are never touched.
#pragma pack(push, 1)
typedef struct TOLSEN_DEVICE_CONFIG {
    char printerName[264];    // spooler name, zero-terminated (at most 260 characters used)
    int32_t subModelCode;     // from the device's model name and the model table
    int32_t paperFeedOption;  // installed paper-feed option
    int32_t outputOption;     // installed output option (finisher, separator, catch tray)
    int32_t table20Code;      // 1 to 4 from the device's table 20, else 0
    int32_t memorySize;       // hrMemorySize, kilobytes
    int32_t paperSizeKind3;   // paper sizes by tray kind
    int32_t reserved288;
    int32_t paperSizeKind4;
    int32_t paperSizeKind5And8;
    int32_t paperSizeKind6And9;
    int32_t paperSizeKind13;
    int32_t paperSizeKind15;
    int32_t paperSizeKind16;
    int32_t mediaKind3;  // media by tray kind
    int32_t mediaKind14;
    int32_t mediaKind4;
    int32_t mediaKind5And8;
    int32_t mediaKind6And9;
    int32_t mediaKind13;
    int32_t mediaKind15;
    int32_t mediaKind16;
    int32_t object10Flag;
    int32_t column6Kind3;  // the tray table's column-6 value by tray kind
    int32_t reserved356;
    int32_t column6Kind4;
    int32_t column6Kind5And8;
    int32_t column6Kind6And9;
    int32_t column6Kind13;
    int32_t column6Kind15;
    int32_t column6Kind16;
    int32_t object35Flag;
    int32_t modelCode;  // in: the driver's model code, also the discovery brand code
    int32_t object46Value;
    unsigned char driverPrivate[256];
    int32_t largeTrayPresent;  // set to 1 when a tray of kind 15 or 16 is found, never cleared
    int32_t setting9016Flag;
    int32_t object55Flag;
    int32_t extraTrayKind;
    uint8_t securityFlags;  // TOLSEN_SECURITY_* bits
    int32_t reachable;      // 1 from the start of a retrieval, 0 when the device did not answer
} TOLSEN_DEVICE_CONFIG;
#pragma pack(pop)

#define TOLSEN_SECURITY_USER_ACCOUNTS 0x01
#define TOLSEN_SECURITY_OBJECT52_LOW 0x02
#define TOLSEN_SECURITY_OBJECT52_HIGH 0x04
#define TOLSEN_SECURITY_SETTING9236 0x08

#ifdef __cplusplus
#define TOLSEN_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define TOLSEN_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif
#define TOLSEN_FIELD_AT(field, offset)                                                                                 \
    TOLSEN_STATIC_ASSERT(offsetof(TOLSEN_DEVICE_CONFIG, field) == (offset), #field " is at " #offset)
TOLSEN_FIELD_AT(printerName, 0);
TOLSEN_FIELD_AT(subModelCode, 264);
TOLSEN_FIELD_AT(paperFeedOption, 268);
TOLSEN_FIELD_AT(outputOption, 272);
TOLSEN_FIELD_AT(table20Code, 276);
TOLSEN_FIELD_AT(memorySize, 280);
TOLSEN_FIELD_AT(paperSizeKind3, 284);
TOLSEN_FIELD_AT(reserved288, 288);
TOLSEN_FIELD_AT(paperSizeKind4, 292);
TOLSEN_FIELD_AT(paperSizeKind5And8, 296);
TOLSEN_FIELD_AT(paperSizeKind6And9, 300);
TOLSEN_FIELD_AT(paperSizeKind13, 304);
TOLSEN_FIELD_AT(paperSizeKind15, 308);
TOLSEN_FIELD_AT(paperSizeKind16, 312);
TOLSEN_FIELD_AT(mediaKind3, 316);
TOLSEN_FIELD_AT(mediaKind14, 320);
TOLSEN_FIELD_AT(mediaKind4, 324);
TOLSEN_FIELD_AT(mediaKind5And8, 328);
TOLSEN_FIELD_AT(mediaKind6And9, 332);
TOLSEN_FIELD_AT(mediaKind13, 336);
TOLSEN_FIELD_AT(mediaKind15, 340);
TOLSEN_FIELD_AT(mediaKind16, 344);
TOLSEN_FIELD_AT(object10Flag, 348);
TOLSEN_FIELD_AT(column6Kind3, 352);
TOLSEN_FIELD_AT(reserved356, 356);
TOLSEN_FIELD_AT(column6Kind4, 360);
TOLSEN_FIELD_AT(column6Kind5And8, 364);
TOLSEN_FIELD_AT(column6Kind6And9, 368);
TOLSEN_FIELD_AT(column6Kind13, 372);
TOLSEN_FIELD_AT(column6Kind15, 376);
TOLSEN_FIELD_AT(column6Kind16, 380);
TOLSEN_FIELD_AT(object35Flag, 384);
TOLSEN_FIELD_AT(modelCode, 388);
TOLSEN_FIELD_AT(object46Value, 392);
TOLSEN_FIELD_AT(driverPrivate, 396);
TOLSEN_FIELD_AT(largeTrayPresent, 652);
TOLSEN_FIELD_AT(setting9016Flag, 656);
TOLSEN_FIELD_AT(object55Flag, 660);
TOLSEN_FIELD_AT(extraTrayKind, 664);
TOLSEN_FIELD_AT(securityFlags, 668);
TOLSEN_FIELD_AT(reachable, 669);
TOLSEN_STATIC_ASSERT(sizeof(TOLSEN_DEVICE_CONFIG) == 673, "the record is 673 bytes");

// Last errors of a failed retrieval include ERROR_CANCELLED (the user declined the address
// search) and ERROR_HOST_UNREACHABLE (no device address), both from mfpwin/errors.h.

// Results of GetQX4DeviceCfgEx and GetQX4DeviceCfg.
#define TOLSEN_CFG_FAILED 0
#define TOLSEN_CFG_DONE 1
#define TOLSEN_CFG_CANCELLED 2

// Fills the record from the device of the printer named in it, on a worker thread.
//   record       the caller's record (at least 673 bytes); name and model code are read from it
//   printer      open spooler handle or NULL (the printer is then opened by name); never closed
//   showDialog   1: the progress dialog runs on the caller's thread (Cancel ends it) and the
//                address search may ask the user; any other value: no window at all
//   unreachableLatch  copied in before the retrieval and back after it (may be NULL)
//   discoveryDataFile name of the fax-discovery data file among the driver's files (may be NULL)
// Returns 1 when the device answered and the record was filled (also when no retrieval could
// be set up at all, as before: the record is then untouched and the last error is
// ERROR_NOT_ENOUGH_MEMORY), 0 when the retrieval failed, 2 when the user cancelled the progress
// dialog (the call still returns only after the retrieval has ended; the record is filled as
// without the cancel). The call returns only after its worker has ended.
// Last error: 0 when the device answered the retrieval. After a result of 1 from a device that
// answered the probe but none of the objects after it, the reason the first of them was not
// read (as for a failed probe below): the record then holds the caller's values and the
// defaults, none of the device's. After result 0, the reason the retrieval failed:
// ERROR_INVALID_PRINTER_NAME (no printer record), ERROR_NOT_SUPPORTED (no SNMP session),
// ERROR_HOST_UNREACHABLE (no device address), ERROR_CANCELLED (the address search was declined
// or found nothing), the probe's failure as for Mirvale's device questions (ERROR_TIMEOUT: no
// answer; ERROR_NOT_FOUND: the device lacks the object; ERROR_BAD_NET_RESP: another error
// status; ERROR_INVALID_DATA: a value of another kind), ERROR_INVALID_PARAMETER
// (a null record, result 0); after result 2, ERROR_CANCELLED.
TOLSEN_API int GetQX4DeviceCfgEx(TOLSEN_DEVICE_CONFIG *record, HANDLE printer, int showDialog, int *unreachableLatch,
                                 char *discoveryDataFile);
// GetQX4DeviceCfgEx(record, printer, 1, NULL, NULL).
TOLSEN_API int GetQX4DeviceCfg(TOLSEN_DEVICE_CONFIG *record, HANDLE printer);

// The device address of the printer (always opened by name; its "SNMPIPAddress" data is not
// used) into address (at least 260 bytes, nothing longer is ever written), without a zone index
// ("fe80::5%3" gives "fe80::5"). *ipv6Flag is set to 1 for an IPv6 address, *ipxFlag to 1 for
// an address with no numeric form or of IPX length (16 to 21 characters); the flags are never
// cleared. familyCheck 1: ask share and server hosts whether they are the maker's devices.
// Reports nothing else: zero the buffer and both flags before the call and take an empty
// address as failure (the outputs are untouched then). Flag pointers may be null.
TOLSEN_API void GetIPAddress(char *printerName, int brandCode, char *address, int *ipv6Flag, int *ipxFlag,
                             int familyCheck);

// 1 when the device at address (at most 259 characters, a zone index is dropped) answered the
// maker's check object with the printer's "SNMP Community", 0 otherwise. Without a handle or
// without that printer data nothing is sent and the result is 0. An address of 16 to 21
// characters is tried over IPX first, then UDP. No message, no last error of its own.
TOLSEN_API int IsValidSNMPIPAddress(char *address, HANDLE printer);

// The job-monitor hand-off.
#ifdef __cplusplus
#define TOLSEN_CPP_API __attribute__((visibility("default")))
// A new submission ID for a job: the text of a fresh UUID, 36 lower-case characters in the
// 8-4-4-4-12 grouping. The whole buffer (size bytes) is zeroed and at most size - 1 characters
// are copied, so give at least 37 bytes for the whole ID. Returns 1, or 0 when no UUID could be
// made (the buffer is then untouched). C++ linkage: the export carries the compiler's name for
// this signature (_Z15GetSubmissionIDPci); look that name up when loading by name.
TOLSEN_CPP_API int GetSubmissionID(char *buffer, int size);
#endif

// Hands one spooled job to the job monitor, in the shape of a command-line entry point (only
// commandLine is used). commandLine is "printer,submission ID,brand code" (empty fields between
// commas are skipped; each field at most 259 characters; the ID without backslashes and at most
// 237 characters). When the monitor's event "KVJOBWATCH_MONITOR_DOCUMENT" exists and the
// printer's device address has a numeric form, the values "Address" and then "Printer" are written
// under HKEY_CURRENT_USER "Software\Varnak Orbel\Submissions\<ID>" and the event is set (also
// when the key could not be written). Anything else (another field count, no event, no address)
// does nothing. The caller's text is not changed; no message, no last error.
TOLSEN_API void DseMonitorJobA(HWND window, HINSTANCE instance, char *commandLine, int show);
// Discovery components: registration and start.
//
// PnpPrinterDiscovery registers each of the maker's discovery components that cannot yet be
// created (the discovery library, the discovery server, the library "qv1mi.dll"), taking them
// from the directory next to the printer's driver (chosen by the driver's version; the system
// directory when printer is NULL), then activates the discovery automation object. It
// initialises the calling thread's object linking layer and leaves it initialised. A
// registration program is waited for at most 60 seconds. Always returns 0; failures are silent
// and the last error is not defined.
//   printerName  ignored (may be NULL)
//   printer      open spooler handle or NULL; never closed
TOLSEN_API int PnpPrinterDiscovery(char *printerName, HANDLE printer);

#ifdef __cplusplus
// RegisterObject renames the five tab-map files of \windows\system through the command
// interpreter, then registers "qv1mi.dll" and the discovery server by name when they cannot be
// created. Exported with C++ linkage under its decorated name, in the shape of an entry point of
// the command-line launcher of library functions; all four arguments are ignored. Failures are
// silent.
__attribute__((visibility("default"))) void RegisterObject(HWND window, HINSTANCE instance, char *commandLine,
                                                           int show);
#endif
