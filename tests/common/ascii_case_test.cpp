#include "common/ascii_case.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// Ordered as strcasecmp orders in the C locale: lower-cased bytes, unsigned, shorter first.
TEST(AsciiCase, ComparesAsTheCLocaleDoes)
{
    const struct {
        std::string_view a, b;
        int sign;
    } cases[] = {
        {"Edit", "EDIT", 0},
        {"", "", 0},
        {"printer", "Printer 2", -1},
        {"a", "B", -1},
        {"_", "a", -1},  // '_' lies between the capitals and the small letters: lower-casing decides
        {"Z", "_", 1},
        {"\xC4\x85", "\xC4\x84", 1},  // bytes above 0x7F are left alone and compare unsigned
        {"\xE9", "e", 1},
    };
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(mfpcommon::CompareAsciiNoCase(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(sign(mfpcommon::CompareAsciiNoCase(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
        EXPECT_EQ(mfpcommon::EqualsAsciiNoCase(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(mfpcommon::EqualsAsciiNoCase(u"VarFileInfo", "varfileinfo"));
    EXPECT_FALSE(mfpcommon::EqualsAsciiNoCase(u"\u0130", "i"));
    EXPECT_TRUE(mfpcommon::EndsWithAsciiNoCase("SETUP.EXE", ".exe"));
    EXPECT_FALSE(mfpcommon::EndsWithAsciiNoCase("exe", ".exe"));
    EXPECT_EQ(mfpcommon::AsciiUpperCopy("Printer\xE9-i_z"), "PRINTER\xE9-I_Z");
    EXPECT_EQ(mfpcommon::AsciiLowerCopy("EDIT\xC9"), "edit\xC9");
}

// In a Turkish locale 'I' lower-cases to the dotless i (0xFD in ISO 8859-9), so strcasecmp
// finds "EDIT" and "edit" different; the names compared here must not notice.
TEST(AsciiCase, ATurkishLocaleChangesNothing)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.ISO-8859-9"), nullptr) << "scripts/setup generates this locale";
    EXPECT_TRUE(mfpcommon::EqualsAsciiNoCase("EDIT", "edit"));
    EXPECT_TRUE(mfpcommon::EqualsAsciiNoCase("PRINTER I", "printer i"));
    EXPECT_EQ(mfpcommon::AsciiLowerCopy("LIST"), "list");
    EXPECT_EQ(mfpcommon::AsciiUpperCopy("list"), "LIST");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
