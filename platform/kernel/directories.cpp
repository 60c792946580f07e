// The Windows and system directories, short path names and the current directory.
#include <cerrno>
#include <system_error>
#include <unistd.h>

#include "kernel/text_or_size_needed.h"
#include "kernel/win_path.h"
#include "mfpwin/kernel.h"
#include "private_files.h"
#include "root.h"
#include "common/c_boundary.h"

namespace {

std::string WindowsDirectory()
{
    // The directory is created on each call, so the path handed back exists.
    std::filesystem::path directory = mfpwin::RootDirectory() / "Windows";
    mfpwin::CreatePrivateDirectories(directory);
    return directory.string();
}

std::string SystemDirectory()
{
    std::filesystem::path directory = mfpwin::RootDirectory() / "Windows" / "System32";
    mfpwin::CreatePrivateDirectories(directory);
    return directory.string();
}

}  // namespace

MFPAPI UINT GetSystemDirectoryA(LPSTR buffer, UINT size)
{
    return mfpcommon::CallAtBoundary<UINT>(
        0, [&]() -> UINT { return mfpwin::CopyTextOrSizeNeeded(SystemDirectory(), buffer, size); });
}

MFPAPI UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    return mfpcommon::CallAtBoundary<UINT>(
        0, [&]() -> UINT { return mfpwin::CopyTextOrSizeNeeded(WindowsDirectory(), buffer, size); });
}

MFPAPI DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        if (!longPath) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // An empty path is reported as not found, like a missing one.
        if (!*longPath || !mfpwin::WindowsPathExists(longPath)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
        // Copied first: the caller may pass one buffer for both.
        std::string path = longPath;
        // No short form is derived: the result is the existing path exactly as given.
        return mfpwin::CopyTextOrSizeNeeded(path, shortPath, size);
    });
}

MFPAPI DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        std::error_code error;
        // The error_code overload reports failure instead of throwing.
        std::filesystem::path current = std::filesystem::current_path(error);
        if (error) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
        return mfpwin::CopyTextOrSizeNeeded(current.string(), buffer, size);
    });
}

MFPAPI BOOL SetCurrentDirectoryA(LPCSTR path)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!path || !*path) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The Windows path is resolved to a host path before chdir.
        if (chdir(mfpwin::ResolveWindowsPath(path).c_str()) != 0) {
            // Only ENOTDIR and EACCES get their own codes. Any other chdir failure reads as
            // ERROR_PATH_NOT_FOUND.
            SetLastError(errno == ENOTDIR  ? ERROR_DIRECTORY
                         : errno == EACCES ? ERROR_ACCESS_DENIED
                                           : ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        return TRUE;
    });
}
