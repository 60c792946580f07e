/*
 * Tells the Windows 9x family and NT 4.0 or earlier apart using GetVersionExA. When the version
 * cannot be read, both answers are false.
 */
#include "address/windows_version.h"

#include "mfpwin.h"

namespace mfpaddress {

// The extended structure first, then the basic one, as older systems only know the latter.
static bool ReadVersion(OSVERSIONINFOEXA &version)
{
    version = {};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA *>(&version))) return true;
    // Cleared again so nothing from the failed extended call is left behind; the size field must
    // name the basic structure.
    version = {};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA *>(&version)) != FALSE;
}

bool IsWindows9x()
{
    OSVERSIONINFOEXA version;
    if (!ReadVersion(version)) return false;
    // Minor versions 0, 10 and 90 are the three 9x releases; any other 4.x on platform 1 answers
    // false.
    return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && version.dwMajorVersion == 4 &&
           (version.dwMinorVersion == 0 || version.dwMinorVersion == 10 || version.dwMinorVersion == 90);
}

bool IsWindowsNt4OrEarlier()
{
    OSVERSIONINFOEXA version;
    if (!ReadVersion(version)) return false;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4;
}

}  // namespace mfpaddress
