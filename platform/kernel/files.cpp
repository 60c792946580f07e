// File attributes, copying files and reading the environment.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "kernel/file_copy.h"
#include "kernel/text_or_size_needed.h"
#include "kernel/win_path.h"
#include "mfpwin/kernel.h"
#include "common/c_boundary.h"
#include "common/windows_error.h"

MFPAPI DWORD GetFileAttributesA(LPCSTR path)
{
    return mfpcommon::CallAtBoundary<DWORD>(INVALID_FILE_ATTRIBUTES, [&]() -> DWORD {
        struct stat status {};
        // A null path gives ERROR_INVALID_PARAMETER; a failed stat maps its errno.
        if (!path || stat(mfpwin::ResolveWindowsPath(path).c_str(), &status) != 0) {
            SetLastError(path ? mfpcommon::WindowsErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
            return INVALID_FILE_ATTRIBUTES;
        }
        DWORD attributes = 0;
        if (S_ISDIR(status.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
        // Read-only means the owner's write bit is clear.
        if ((status.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
        // FILE_ATTRIBUTE_NORMAL is returned only when no other attribute applies.
        return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    });
}

MFPAPI BOOL CopyFileA(LPCSTR existingFile, LPCSTR newFile, BOOL failIfExists)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!existingFile || !newFile) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        int from = open(mfpwin::ResolveWindowsPath(existingFile).c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        // A directory as the source is refused with ERROR_ACCESS_DENIED.
        if (from < 0 || fstat(from, &status) != 0 || S_ISDIR(status.st_mode)) {
            SetLastError(from < 0 ? mfpcommon::WindowsErrorFromErrno(errno) : ERROR_ACCESS_DENIED);
            if (from >= 0) close(from);
            return FALSE;
        }
        // An existing target keeps its own spelling; a new one is created as written.
        std::string target = mfpwin::ResolveWindowsPath(newFile).string();
        struct stat targetStatus {};
        // Same device and inode means source and target are one file, whatever their names.
        if (stat(target.c_str(), &targetStatus) == 0 && targetStatus.st_dev == status.st_dev &&
            targetStatus.st_ino == status.st_ino) {
            // Truncating the target would destroy the source.
            close(from);
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
        bool copied = mfpwin::CopyFileContents(from, target, failIfExists, status.st_mode);
        // Saved before close, which could overwrite errno.
        int error = errno;
        close(from);
        if (!copied) {
            SetLastError(mfpcommon::WindowsErrorFromErrno(error));
            return FALSE;
        }
        return TRUE;
    });
}

MFPAPI DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        // A null name is treated like an unset variable.
        const char *value = name ? std::getenv(name) : nullptr;
        if (!value) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        return mfpwin::CopyTextOrSizeNeeded(value, buffer, size);
    });
}
