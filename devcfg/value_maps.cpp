/*
 * Maps the device's tray-table paper-size and media codes to the record's numbering through fixed
 * switches, and derives a default paper code from the user's language. Unlisted paper codes fall
 * back to that locale default, so their result varies by user; unlisted media codes become 0.
 */
#include "devcfg/value_maps.h"

#include <cstdlib>

#include "mfpwin.h"

namespace mfpdevcfg {

namespace {

constexpr int kTrayKind13 = 13;

bool IsNtFamily()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// The "Locale" text ("00000809") of the user's international settings; 0 when absent.
unsigned LocaleValueLanguage()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    char text[64] = {};
    DWORD type = 0;
    // One byte short of the buffer, so the zero-filled text stays terminated for strtoul.
    DWORD size = sizeof text - 1;
    const LSTATUS status = RegQueryValueExA(key, "Locale", nullptr, &type, reinterpret_cast<BYTE *>(text), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return 0;
    // Read as hexadecimal: "00000809" gives 0x809.
    return static_cast<unsigned>(std::strtoul(text, nullptr, 16));
}

}  // namespace

int MapPaperSizeCode(long deviceCode, long trayKind)
{
    switch (deviceCode) {
    case 3: return 6;
    case 4: return 4;
    case 5: return 1;
    case 6: return 0;
    case 7: return 13;
    case 8: return 5;
    case 9: return 8;
    case 10: return 3;
    // The tray kind decides codes 11 and 15: code 11 gives 1 in a kind-13 tray and 2 elsewhere.
    case 11: return trayKind == kTrayKind13 ? 1 : 2;
    case 12: return 9;
    case 13: return 10;
    case 14: return 12;
    case 15: return trayKind == kTrayKind13 ? 2 : 11;
    case 16: return 7;
    case 17: return 15;
    case 18: return 14;
    case 19: return 19;
    case 20: return 18;
    case 21: return 17;
    case 22: return 16;
    case 23: return 23;
    case 24: return 24;
    case 26: return 25;
    case 27: return 27;
    case 28: return 26;
    case 29: return 28;
    default: return LocaleDefaultPaperCode();
    }
}

int MapMediaCode(long deviceCode, int modelCode)
{
    // Codes 11 to 24 keep their value, e.g. 15 stays 15.
    if (deviceCode >= 11 && deviceCode <= 24) return static_cast<int>(deviceCode);
    switch (deviceCode) {
    case 3: return 3;
    case 4: return 107;
    case 5: return 108;
    case 6: return modelCode == 93 ? 6 : 0;
    case 7: return 12;
    case 105: return 105;
    default: return 0;
    }
}

int PaperCodeForLanguage(unsigned languageId)
{
    // The low 10 bits are the primary language and the next 6 the sublanguage: 0x0C0C gives 12 and
    // 3, hence 0; 0x0809 gives 9 and 2, hence 2.
    const unsigned primary = languageId & 0x3FF;
    const unsigned sub = (languageId >> 10) & 0x3F;
    if (primary == 9 && (sub == 1 || sub == 4)) return 0;
    if (primary == 12 && sub == 3) return 0;
    return 2;
}

int LocaleDefaultPaperCode()
{
    const unsigned language = IsNtFamily() ? GetUserDefaultLangID() : LocaleValueLanguage();
    return PaperCodeForLanguage(language);
}

}  // namespace mfpdevcfg
