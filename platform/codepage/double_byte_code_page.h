// The four East Asian double-byte code pages (932 Japanese Shift-JIS, 936 simplified Chinese GBK,
// 949 Korean Unified Hangul Code, 950 traditional Chinese Big5), converted through the system's
// iconv one character at a time where a sequence is invalid, so that replacements match the
// 8-bit code pages'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mfpwin {

bool IsDoubleByteCodePage(uint32_t codePage);

// nullopt when `strict` and the text holds a sequence the code page does not define (otherwise
// each such byte becomes U+FFFD).
std::optional<std::u16string> DecodeDoubleByte(uint32_t codePage, std::string_view text, bool strict);

// Characters the code page lacks become defaultChar; usedDefaultChar tells whether any did.
std::string EncodeDoubleByte(uint32_t codePage, std::u16string_view text, char defaultChar, bool &usedDefaultChar);

}  // namespace mfpwin
