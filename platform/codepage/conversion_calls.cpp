// MultiByteToWideChar and WideCharToMultiByte: argument checks and the required-size protocol
// around the conversions of text_conversion.
#include <cstring>

#include "codepage/text_conversion.h"
#include "mfpwin/codepage.h"
#include "mfpwin/kernel.h"
#include "common/c_boundary.h"

namespace {

constexpr DWORD kMultiByteFlags = MB_PRECOMPOSED | MB_ERR_INVALID_CHARS;
constexpr DWORD kWideCharFlags = WC_NO_BEST_FIT_CHARS | WC_ERR_INVALID_CHARS;

// Both calls return 0 on failure, so each check can set the last error and return in one step.
int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// A length of 0 or more counts units as given, embedded zeros included; -1 scans to the terminator
// and counts it, so "ab" with -1 gives 3 and the output ends in a zero unit.
template <typename Unit> size_t InputLength(const Unit *text, int length)
{
    if (length >= 0) return static_cast<size_t>(length);
    size_t count = 0;
    while (text[count] != 0) ++count;
    return count + 1;  // -1 converts the terminator too
}

}  // namespace

MFPAPI int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int length, LPWSTR wide, int wideSize)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        // Flags are checked before parameters here but after them in WideCharToMultiByte, so a
        // call wrong in both ways gets a different error from each.
        if ((flags & ~kMultiByteFlags) != 0) return Fail(ERROR_INVALID_FLAGS);
        // A null output buffer is allowed only with size 0, which is the size query.
        if (multiByte == nullptr || length == 0 || length < -1 || wideSize < 0 || (wide == nullptr && wideSize != 0)) {
            return Fail(ERROR_INVALID_PARAMETER);
        }
        if (!mfpwin::IsSupportedCodePage(codePage)) return Fail(ERROR_INVALID_PARAMETER);
        std::string_view input(multiByte, InputLength(multiByte, length));
        std::optional<std::u16string> decoded =
            mfpwin::DecodeText(codePage, input, (flags & MB_ERR_INVALID_CHARS) != 0);
        // Support was checked above, so nullopt here means strict decoding met an undefined
        // sequence.
        if (!decoded) return Fail(ERROR_NO_UNICODE_TRANSLATION);
        if (decoded->size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
        int needed = static_cast<int>(decoded->size());
        // Size query: the needed count is returned and nothing is written.
        if (wideSize == 0) return needed;
        // A short buffer gets nothing; the output is never truncated.
        if (needed > wideSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(wide, decoded->data(), decoded->size() * sizeof(WCHAR));
        return needed;
    });
}

MFPAPI int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR multiByte, int multiByteSize,
                               LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        if (wide == nullptr || length == 0 || length < -1 || multiByteSize < 0 ||
            (multiByte == nullptr && multiByteSize != 0)) {
            return Fail(ERROR_INVALID_PARAMETER);
        }
        if ((flags & ~kWideCharFlags) != 0) return Fail(ERROR_INVALID_FLAGS);
        if (!mfpwin::IsSupportedCodePage(codePage)) return Fail(ERROR_INVALID_PARAMETER);
        // Resolving first makes CP_ACP count as UTF-8 when the ANSI code page is 65001.
        bool utf8 = mfpwin::ResolveCodePage(codePage) == CP_UTF8;
        // UTF-8 has no default character, so passing either pointer fails.
        if (utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) return Fail(ERROR_INVALID_PARAMETER);

        mfpwin::EncodeOptions options;
        // WC_ERR_INVALID_CHARS matters only for UTF-8; other code pages replace what they lack
        // with the default character.
        options.strict = utf8 && (flags & WC_ERR_INVALID_CHARS) != 0;
        // Only the first byte of defaultChar is used; without it the default is '?'.
        if (defaultChar != nullptr) options.defaultChar = *defaultChar;
        std::u16string_view input(reinterpret_cast<const char16_t *>(wide), InputLength(wide, length));
        std::optional<mfpwin::EncodedText> encoded = mfpwin::EncodeText(codePage, input, options);
        if (!encoded) return Fail(ERROR_NO_UNICODE_TRANSLATION);
        if (encoded->text.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
        // Set before the size checks, so a size query or a short buffer still reports whether a
        // default character was needed.
        if (usedDefaultChar != nullptr) *usedDefaultChar = encoded->usedDefaultChar ? TRUE : FALSE;
        int needed = static_cast<int>(encoded->text.size());
        if (multiByteSize == 0) return needed;
        if (needed > multiByteSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(multiByte, encoded->text.data(), encoded->text.size());
        return needed;
    });
}
