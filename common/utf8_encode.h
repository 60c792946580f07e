// UTF-8 encoding of one code point, for every converter that writes UTF-8 (the code page calls,
// the registry's .reg files, the box names).
#pragma once

#include <cstddef>
#include <string>

namespace mfpcommon {

// Writes the bytes of codePoint (at most U+10FFFF) to bytes and returns how many (1 to 4). A
// surrogate is encoded as it stands: callers that must not write one replace it first.
inline size_t EncodeUtf8(char32_t codePoint, char (&bytes)[4])
{
    auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (codePoint < 0x80) {
        bytes[0] = byte(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        bytes[0] = byte(0xC0 | (codePoint >> 6));
        bytes[1] = byte(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        bytes[0] = byte(0xE0 | (codePoint >> 12));
        bytes[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = byte(0x80 | (codePoint & 0x3F));
        return 3;
    }
    bytes[0] = byte(0xF0 | (codePoint >> 18));
    bytes[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[3] = byte(0x80 | (codePoint & 0x3F));
    return 4;
}

inline void AppendUtf8(std::string &out, char32_t codePoint)
{
    char bytes[4];
    out.append(bytes, EncodeUtf8(codePoint, bytes));
}

}  // namespace mfpcommon
