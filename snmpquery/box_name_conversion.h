// Box names as the device stores them (16-bit little-endian Unicode units) converted into the
// process's multibyte code page with the library's own conversion tables: GB2312 for 936, Big5
// for 950, the Unified Hangul Code for 949, JIS X 0208 codes turned into Shift-JIS bytes for
// 932, UTF-8 for 65001, and ISO 8859-1 (one byte per unit up to 0xFF) for every other code page.
// The tables are built once per process from the system's iconv. See docs/boxes.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mfpquery {

// Bytes of the device's name value that are converted: 130 units.
inline constexpr size_t kBoxNameInputBytes = 260;
// Size of the conversion output, terminator included.
inline constexpr size_t kBoxNameOutputSize = 260;

struct BoxNameText {
    char text[kBoxNameOutputSize + 1];  // zero-filled after the name, always terminated
    size_t length;                      // bytes of the whole name
    size_t fieldLength;                 // bytes of the whole characters that fit the field's limit
};

// Converts the units of `bytes` (at most kBoxNameInputBytes are read; an odd last byte is
// ignored) up to the first zero unit. fieldLimit is the space of the caller's field: fieldLength
// never cuts a double-byte or UTF-8 character in half. Returns false when the next character
// would not fit the output.
bool ConvertBoxName(uint32_t codePage, const unsigned char *bytes, size_t byteCount, size_t fieldLimit,
                    BoxNameText &out);

// The two bytes a character without a JIS X 0208 code becomes under code page 932: the geta
// mark (JIS 0x222E, Shift-JIS 0x81 0xAC).
inline constexpr unsigned char kShiftJisSubstitute[2] = {0x81, 0xAC};

// The Shift-JIS bytes of a 7-bit JIS code (row in the high byte, cell in the low byte).
void JisToShiftJis(uint16_t jis, unsigned char (&bytes)[2]);

}  // namespace mfpquery
