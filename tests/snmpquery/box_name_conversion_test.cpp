// Box names from the device's 16-bit units into each code page's bytes, the field's bound at a
// whole character, and the Shift-JIS arithmetic on JIS codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snmpquery/box_name_conversion.h"

using namespace mfpquery;

namespace {

// The name as the device stores it: little-endian units.
std::vector<unsigned char> DeviceBytes(const std::u16string &name)
{
    std::vector<unsigned char> bytes;
    for (char16_t unit : name) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

struct Converted {
    bool fits;
    std::string text;
    std::string field;
};

Converted Convert(uint32_t codePage, const std::u16string &name, size_t fieldLimit = 67)
{
    const std::vector<unsigned char> bytes = DeviceBytes(name);
    BoxNameText out;
    const bool fits = ConvertBoxName(codePage, bytes.data(), bytes.size(), fieldLimit, out);
    return {fits, std::string(out.text, out.length), std::string(out.text, out.fieldLength)};
}

TEST(BoxNameConversion, EachCodePage)
{
    const struct {
        uint32_t codePage;
        std::u16string name;
        std::string bytes;
    } cases[] = {
        {932, u"AB", "AB"},
        {936, u"AB", "AB"},
        {949, u"AB", "AB"},
        {950, u"AB", "AB"},
        {1252, u"AB", "AB"},
        {65001, u"AB", "AB"},
        // Half-width katakana are one byte; other characters go through their JIS X 0208 code.
        {932, u"\uFF71", "\xb1"},
        {932, u"\uFF60\uFF9F", "\xa0\xdf"},
        {932, u"\u4E9C", "\x88\x9f"},
        {932, u"\u3000", "\x81\x40"},
        {932, u"\u7199", "\xea\xa4"},
        // No JIS X 0208 code (Thai; and e acute, which is in JIS X 0212 only): the geta mark.
        {932, u"a\u0E01b",
         "a\x81\xac"
         "b"},
        {932, u"\u00E9", "\x81\xac"},
        {936, u"\u4E2D\u6587", "\xd6\xd0\xce\xc4"},
        // A character outside GB2312 ends the name.
        {936, u"A\uD55CB", "A"},
        {950, u"\u4E2D\u6587", "\xa4\xa4\xa4\xe5"},
        {949, u"\uD55C\uAE00", "\xc7\xd1\xb1\xdb"},
        {949, u"\u4E2D", "\xf1\xe9"},
        // Any other code page: ISO 8859-1, everything beyond 0xFF dropped.
        {1252, u"caf\u00E9", "caf\xe9"},
        {1252, u"a\u4E00b\u0080", "ab\x80"},
        {1250, u"\u0142\u00F3d\u017A",
         "\xf3"
         "d"},
        {65001, u"\u0142\u4E2D\U0001F600", "\xc5\x82\xe4\xb8\xad\xf0\x9f\x98\x80"},
        // The name ends at the first zero unit.
        {1252, std::u16string(u"ab\0cd", 5), "ab"},
    };
    for (const auto &c : cases) {
        const Converted converted = Convert(c.codePage, c.name);
        EXPECT_TRUE(converted.fits) << c.codePage;
        EXPECT_EQ(converted.text, c.bytes) << c.codePage << " " << c.bytes;
    }
}

// The field keeps 67 bytes; a double-byte or UTF-8 character across the bound is left out whole.
TEST(BoxNameConversion, FieldBoundCutsAtAWholeCharacter)
{
    const std::u16string sixtySix(66, u'A');
    const struct {
        uint32_t codePage;
        std::u16string name;
        size_t fieldBytes;
    } cases[] = {
        {1252, std::u16string(80, u'A'), 67},      {936, sixtySix + u"\u4E2D", 66},
        {936, sixtySix.substr(1) + u"\u4E2D", 67}, {932, sixtySix + u"\u4E9C", 66},
        {932, sixtySix + u"\uFF71\u4E9C", 67},     {65001, sixtySix.substr(1) + u"\u4E2D", 65},
        {949, std::u16string(40, u'\uD55C'), 66},
    };
    for (const auto &c : cases) {
        const Converted converted = Convert(c.codePage, c.name);
        EXPECT_EQ(converted.field.size(), c.fieldBytes) << c.codePage;
        EXPECT_EQ(converted.field, converted.text.substr(0, c.fieldBytes)) << c.codePage;
    }
}

TEST(BoxNameConversion, OutputCapacity)
{
    // 130 double-byte characters fill the 260 bytes exactly.
    EXPECT_TRUE(Convert(936, std::u16string(130, u'\u4E2D')).fits);
    EXPECT_EQ(Convert(936, std::u16string(130, u'\u4E2D')).text.size(), 260u);
    // In UTF-8 they would need 390: the name does not fit.
    EXPECT_FALSE(Convert(65001, std::u16string(130, u'\u4E2D')).fits);
    // Units past the 130th are not read; an odd last byte is ignored.
    EXPECT_EQ(Convert(1252, std::u16string(200, u'x')).text.size(), 130u);
    const unsigned char odd[] = {'a', 0, 'b'};
    BoxNameText out;
    ASSERT_TRUE(ConvertBoxName(1252, odd, sizeof odd, 67, out));
    EXPECT_STREQ(out.text, "a");
}

TEST(BoxNameConversion, JisToShiftJis)
{
    const struct {
        uint16_t jis;
        unsigned char first, second;
    } cases[] = {
        {0x2121, 0x81, 0x40}, {0x3021, 0x88, 0x9F}, {0x2160, 0x81, 0x80}, {0x222E, 0x81, 0xAC},
        {0x5E21, 0x9F, 0x9F}, {0x5F21, 0xE0, 0x40}, {0x6021, 0xE0, 0x9F}, {0x7426, 0xEA, 0xA4},
    };
    for (const auto &c : cases) {
        unsigned char bytes[2];
        JisToShiftJis(c.jis, bytes);
        EXPECT_EQ(bytes[0], c.first) << std::hex << c.jis;
        EXPECT_EQ(bytes[1], c.second) << std::hex << c.jis;
    }
}

}  // namespace
