// Import and export of registry text files (.reg), as the registry editor reads and writes them.
#pragma once

#include "types.h"

// Export formats.
#define MFP_REGFILE_UNICODE 0   // "Windows Registry Editor Version 5.00", UTF-16LE with byte-order mark
#define MFP_REGFILE_UTF8 1      // "Windows Registry Editor Version 5.00", UTF-8 without byte-order mark
#define MFP_REGFILE_REGEDIT4 2  // "REGEDIT4", 8-bit text

// Largest .reg file MfpRegImportFileA reads (bytes).
#define MFP_REGFILE_MAX_SIZE (64u * 1024u * 1024u)

// Applies every key and value of the file in one transaction: either all of it or, when the
// file is malformed or cannot be read, nothing. The format is recognised from the file's
// header and byte-order mark. Only a regular file is read: a directory, a device, a FIFO or a
// socket is refused with ERROR_ACCESS_DENIED, a file over MFP_REGFILE_MAX_SIZE bytes with
// ERROR_FILE_TOO_LARGE, before anything is read. Key names with a NUL or a line break, and
// paths deeper than MFP_REG_MAX_KEY_DEPTH, are refused as malformed. On failure errorText (when
// not null) receives a message naming the offending line, cut to errorTextSize bytes with its
// terminating zero.
// Returns ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_BAD_FORMAT, ERROR_ACCESS_DENIED,
// ERROR_FILE_TOO_LARGE, ERROR_CANTREAD, ...
MFPAPI LSTATUS MfpRegImportFileA(LPCSTR path, LPSTR errorText, DWORD errorTextSize);

// Writes rootKey\subKey (subKey null or empty: the whole root) with every subkey below it.
// Returns ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (no such key), ERROR_INVALID_PARAMETER
// (unknown format), ERROR_CANTWRITE (the file cannot be written).
MFPAPI LSTATUS MfpRegExportFileA(HKEY rootKey, LPCSTR subKey, LPCSTR path, DWORD format);
