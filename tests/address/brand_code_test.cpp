/*
 * Table checks of the two brand-code parsers. ParseBrandCode reads a leading integer and gives 0
 * for null, empty, non-numeric or out-of-int text. ParseWholeBrandCode gives a value only when the
 * whole text is an int, allowing a leading blank but not a trailing one.
 */
#include "address/brand_code.h"

#include <gtest/gtest.h>

using namespace mfpaddress;

TEST(BrandCode, CallerTextReadsTheLeadingNumber)
{
    const struct {
        const char *text;
        int brand;
    } cases[] = {{"3", 3},
                 {"0", 0},
                 {"03", 3},
                 {"3abc", 3},
                 {"abc", 0},
                 {"", 0},
                 {nullptr, 0},
                 {" 7", 7},
                 {"-2", -2},
                 {"99999999999999999999", 0},
                 {"2147483647", 2147483647},
                 {"2147483648", 0}};
    for (const auto &c : cases) EXPECT_EQ(ParseBrandCode(c.text), c.brand) << (c.text ? c.text : "(null)");
}

TEST(BrandCode, OptionTextMustBeWhollyANumber)
{
    // The smallest int is written as -2147483647 - 1 so that the literal stays an int. The text
    // "2147483648" is past int and gives no value.
    const struct {
        const char *text;
        std::optional<int> brand;
    } cases[] = {{"3", 3},
                 {"-2", -2},
                 {" 7", 7},
                 {"3abc", {}},
                 {"abc", {}},
                 {"", {}},
                 {nullptr, {}},
                 {"3 ", {}},
                 {"-2147483648", -2147483647 - 1},
                 {"2147483648", {}},
                 {"99999999999999999999", {}}};
    for (const auto &c : cases) EXPECT_EQ(ParseWholeBrandCode(c.text), c.brand) << (c.text ? c.text : "(null)");
}
