// The Windows error code a failed POSIX file or process call stands for, for the calls that
// report a last error: one table, so that the same errno reads the same everywhere.
#pragma once

#include <cerrno>

#include "mfpwin/types.h"

namespace mfpcommon {

// The code for errno `error`; `otherwise` for an errno with no Windows counterpart, which is the
// calling operation's own "could not" code (ERROR_CANTWRITE for a write, say).
//   ENOENT            ERROR_FILE_NOT_FOUND (the name is missing; a call that creates the name
//                     knows that a folder on the way is, and says ERROR_PATH_NOT_FOUND itself)
//   ENOTDIR           ERROR_PATH_NOT_FOUND (a name on the way is not a folder)
//   EEXIST            ERROR_FILE_EXISTS
//   EACCES, EPERM,    ERROR_ACCESS_DENIED (as Windows answers for a folder opened as a file and
//   EISDIR, EROFS     for write-protected media alike)
//   ENOMEM, EAGAIN    ERROR_NOT_ENOUGH_MEMORY (EAGAIN: a process could not be started for lack
//                     of resources)
//   ENOEXEC           ERROR_BAD_EXE_FORMAT
inline DWORD WindowsErrorFromErrno(int error, DWORD otherwise = ERROR_INVALID_FUNCTION)
{
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    default: return otherwise;
    }
}

}  // namespace mfpcommon
