// The interface identifiers every object knows and class identifiers as registry text.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/c_boundary.h"
#include "mfpwin/com.h"

const IID IID_NULL = {0x00000000, 0x0000, 0x0000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

constexpr int kGuidTextSize = 39;  // "{" 8-4-4-4-12 "}" and the terminator

// Reads exactly count hex digits of either case into value, most significant first. It returns
// false at the first other character, the terminator included, so a short string fails. Eight
// digits fit in the 64-bit value, and "1F" gives 31.
bool HexDigits(const char *text, int count, unsigned long long &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        value = value * 16 + static_cast<unsigned>(
                                 std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return true;
}

}  // namespace

// Writes the braced, upper-case form and returns 39, the characters written including the
// terminator. A null buffer or one smaller than 39 gets nothing and 0.
MFPAPI int StringFromGUIDA(REFGUID guid, LPSTR text, int size)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (text == nullptr || size < kGuidTextSize) return 0;
        std::snprintf(text, kGuidTextSize, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                      guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
        return kGuidTextSize;
    });
}

// Accepts only the exact 38-character braced form, with hex of either case. Any other text gives
// CO_E_CLASSSTRING and leaves *clsid as it was, because the result is stored only after every part
// has parsed.
MFPAPI HRESULT CLSIDFromStringA(LPCSTR text, CLSID *clsid)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        if (clsid == nullptr) return E_INVALIDARG;
        // strnlen stops at 39, so a longer string also fails the length test. The dashes sit at 9,
        // 14, 19 and 24 and the closing brace at 37, after groups of 8, 4, 4, 4 and 12 digits.
        if (text == nullptr || strnlen(text, kGuidTextSize) != kGuidTextSize - 1 || text[0] != '{' || text[37] != '}' ||
            text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-')
            return CO_E_CLASSSTRING;
        unsigned long long data1 = 0, data2 = 0, data3 = 0;
        if (!HexDigits(text + 1, 8, data1) || !HexDigits(text + 10, 4, data2) || !HexDigits(text + 15, 4, data3))
            return CO_E_CLASSSTRING;
        CLSID parsed{static_cast<DWORD>(data1), static_cast<WORD>(data2), static_cast<WORD>(data3), {}};
        // Where each of the last eight bytes starts: two come before the dash at 24 and six after
        // it, two digits each.
        const int offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
        for (int i = 0; i < 8; ++i) {
            unsigned long long byte = 0;
            if (!HexDigits(text + offsets[i], 2, byte)) return CO_E_CLASSSTRING;
            parsed.Data4[i] = static_cast<BYTE>(byte);
        }
        *clsid = parsed;
        return S_OK;
    });
}
