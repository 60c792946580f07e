#include "common/utf8_encode.h"

#include <gtest/gtest.h>

namespace {

// The first and last code point of each length, and a surrogate, which is written as it stands.
TEST(EncodeUtf8, EachLengthAtItsBounds)
{
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x0105, "\xC4\x85"},  // ą
        {0xD800, "\xED\xA0\x80"},
    };
    for (const auto &c : cases) {
        char bytes[4];
        const size_t count = mfpcommon::EncodeUtf8(c.codePoint, bytes);
        EXPECT_EQ(std::string(bytes, count), c.bytes) << std::hex << static_cast<uint32_t>(c.codePoint);
        std::string appended = "x";
        mfpcommon::AppendUtf8(appended, c.codePoint);
        EXPECT_EQ(appended, "x" + c.bytes);
    }
}

}  // namespace
