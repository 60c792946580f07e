/*
 * Converts text between UTF-8 and UTF-16LE so that bytes that are not valid UTF-8 still survive
 * the trip back. Utf8ToUtf16Le encodes each well-formed sequence and stores every other byte as
 * the lone unit 0xDC00 plus that byte. Utf16LeToUtf8 joins surrogate pairs and turns units 0xDC80
 * to 0xDCFF back into the raw byte.
 */
#include "utf16_text.h"

#include <cstdint>

#include "common/utf8_encode.h"

namespace mfpwin::registry {

namespace {

// Low byte first. Callers pass only values up to 0xFFFF.
void PutUnit(std::string &out, uint32_t unit)
{
    out.push_back(static_cast<char>(unit & 0xff));
    out.push_back(static_cast<char>(unit >> 8));
}

// Decodes one well-formed UTF-8 sequence at text[at]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view text, size_t at, uint32_t &code)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    // For example, 0xE2 opens a 3-byte sequence; a continuation byte (0x80 to 0xBF) or 0xF8 and
    // above cannot open one and yields 0.
    size_t length = lead < 0x80             ? 1
                    : (lead & 0xe0) == 0xc0 ? 2
                    : (lead & 0xf0) == 0xe0 ? 3
                    : (lead & 0xf8) == 0xf0 ? 4
                                            : 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (length == 0 || at + length > text.size()) return 0;
    code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // This rejects overlong forms (C0 80 decodes to 0, below 0x80), encoded surrogates (ED A0 80
    // gives 0xD800) and values above 0x10FFFF.
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t at = 0; at < text.size();) {
        uint32_t code = 0;
        size_t length = DecodeUtf8(text, at, code);
        if (length == 0) {
            // Only one byte is consumed, so the next byte is tried as a fresh lead; for example, a
            // stray 0xFF becomes the unit 0xDCFF.
            PutUnit(out, 0xdc00 | static_cast<uint8_t>(text[at]));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            // For example, U+1F600 leaves 0xF600, which gives the pair 0xD83D, 0xDE00.
            PutUnit(out, 0xd800 | (code >> 10));
            PutUnit(out, 0xdc00 | (code & 0x3ff));
        } else {
            PutUnit(out, code);
        }
        at += length;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8);
    };
    // An odd trailing byte is ignored.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        uint32_t first = unit(at);
        // A pair is joined only when a full second unit follows and it is a low surrogate;
        // otherwise the first unit is handled on its own.
        if (first >= 0xd800 && first <= 0xdbff && at + 3 < bytes.size()) {
            uint32_t second = unit(at + 2);
            if (second >= 0xdc00 && second <= 0xdfff) {
                mfpcommon::AppendUtf8(out, 0x10000 + ((first - 0xd800) << 10) + (second - 0xdc00));
                at += 2;
                continue;
            }
        }
        if (first >= 0xdc80 && first <= 0xdcff)
            out.push_back(static_cast<char>(first & 0xff));  // a byte that was not valid UTF-8
        else
            mfpcommon::AppendUtf8(out, first);
    }
    return out;
}

}  // namespace mfpwin::registry
