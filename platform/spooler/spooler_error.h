// Failure reporting of the spooler calls that return BOOL or HANDLE.
#pragma once

#include "mfpwin/kernel.h"

namespace mfpwin::spooler {

inline BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// True for a registry status that says the store itself failed (damaged, unreadable, out of
// memory) rather than that a key or value is missing; readers pass it up as it is.
inline bool IsStoreError(DWORD status)
{
    return status == ERROR_BADDB || status == ERROR_CANTOPEN || status == ERROR_CANTREAD || status == ERROR_CANTWRITE ||
           status == ERROR_NOT_ENOUGH_MEMORY || status == ERROR_ACCESS_DENIED || status == ERROR_INTERNAL_ERROR;
}

// The store's own error when the registry status is one, else the reader's "not found" error.
inline DWORD StoreErrorOr(DWORD status, DWORD notFound) { return IsStoreError(status) ? status : notFound; }

// For calls whose result is the error code itself: BOOL calls set it as the last error.
inline BOOL SucceedOrFail(DWORD error) { return error == ERROR_SUCCESS ? TRUE : FailWith(error); }

}  // namespace mfpwin::spooler
