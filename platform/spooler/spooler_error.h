// Failure reporting of the spooler calls that return BOOL or HANDLE.
#pragma once

#include "mfpwin/kernel.h"

namespace mfpwin::spooler {

inline BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// For calls whose result is the error code itself: BOOL calls set it as the last error.
inline BOOL SucceedOrFail(DWORD error) { return error == ERROR_SUCCESS ? TRUE : FailWith(error); }

// The error for a printer's key that could not be opened or read: a missing key means there is no
// such printer; any other failure of the store (running out of memory, a damaged store) is
// reported as itself, not as a wrong name.
inline DWORD PrinterKeyError(LONG status)
{
    return status == ERROR_FILE_NOT_FOUND ? static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME) : static_cast<DWORD>(status);
}

}  // namespace mfpwin::spooler
