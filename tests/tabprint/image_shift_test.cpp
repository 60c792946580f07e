/*
 * Tests the image-shift helpers: parsing and formatting the caller's text, converting between
 * millimetres and inches, display with the user's decimal separator, range labels and the
 * inclusive limits.
 */
#include "tabprint/image_shift.h"

#include <gtest/gtest.h>

#include <string>

namespace mfptabprint {
namespace {

// The expected texts show the unit, then the shift in millimetres times 1000, e.g. "0.5 inches"
// gives 12820.513. A missing unit means millimetres. Empty, negative, too large, NaN and infinite
// values give the unit's default (13 mm or 0.507 in). Text with no number at all gives 0.
TEST(ImageShiftTextTest, ParsesAndFormatsCallerTexts)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"0.507in", "0.507in,13000.001"},  // single-precision arithmetic shows in the last digit
        {"1.19in", "1.190in,30000.000"},  {"13mm", "13.000mm,13000.000"},      {"12.5", "12.500mm,12500.000"},
        {"12.5in", "0.507in,13000.001"},  // above the inch limit
        {"31mm", "13.000mm,13000.000"},   {"-1mm", "13.000mm,13000.000"},      {"", "13.000mm,13000.000"},
        {"abc", "0.000mm,0.000"},         {"0.5 inches", "0.500in,12820.513"}, {"nan", "13.000mm,13000.000"},
        {"nanin", "0.507in,13000.001"},   {"inf", "13.000mm,13000.000"},       {"1e400in", "0.507in,13000.001"},
        {"30", "30.000mm,30000.000"},
    };
    for (const auto &c : cases) {
        const std::string formatted = FormatImageShiftText(ParseImageShiftText(c.text));
        EXPECT_EQ(formatted, c.expected) << c.text;
        // The length check holds for every row, including the 1e400 and NaN inputs.
        EXPECT_LE(formatted.size(), 18u) << c.text;
    }
}

TEST(ImageShiftTextTest, FindsTheUnitBeyondALongNumber)
{
    // The unit must still be found after a 202-character number, and the value is read as about
    // 0.1111111 inches.
    const std::string text = "0." + std::string(200, '1') + "in";
    const auto shift = ParseImageShiftText(text);
    EXPECT_EQ(shift.unit, ShiftUnit::Inches);
    EXPECT_NEAR(shift.value, 0.1111111f, 1e-6);
}

TEST(ImageShiftConversionTest, ConvertsBetweenUnits)
{
    const struct {
        float value;
        ShiftUnit from, to;
        const char *expected;
    } cases[] = {
        {30.0f, ShiftUnit::Millimetres, ShiftUnit::Inches, "1.190"},  // not 30 * 0.039 = 1.170
        {13.0f, ShiftUnit::Millimetres, ShiftUnit::Inches, "0.507"},
        {1.19f, ShiftUnit::Inches, ShiftUnit::Millimetres, "30.000"},
        {0.507f, ShiftUnit::Inches, ShiftUnit::Millimetres, "13.000"},
        {12.0f, ShiftUnit::Inches, ShiftUnit::Inches, "12.000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatImageShiftForDisplay(ConvertImageShift(c.value, c.from, c.to),
                                             ShiftDisplayFormat::ThreeDecimals, '.'),
                  c.expected)
            << c.value;
    }
}

TEST(ImageShiftDisplayTest, UsesTheUsersDecimalSeparator)
{
    // Both display formats and reading back use the separator passed in: three decimals or six.
    EXPECT_EQ(FormatImageShiftForDisplay(13.0f, ShiftDisplayFormat::ThreeDecimals, ','), "13,000");
    EXPECT_EQ(FormatImageShiftForDisplay(13.0f, ShiftDisplayFormat::Full, ','), "13,000000");
    EXPECT_FLOAT_EQ(ReadImageShiftFromDisplay("12,5", ','), 12.5f);
    EXPECT_FLOAT_EQ(ReadImageShiftFromDisplay("12.5", '.'), 12.5f);
    // The unit in the range label is "mm" for millimetres. For inches it is the first two letters
    // of the given name ("Zoll" gives "Zo"), and a one-letter name is doubled.
    EXPECT_EQ(RangeLabel(ShiftUnit::Millimetres, ',', "inches"), "( 0,0 - 30,0 mm )");
    EXPECT_EQ(RangeLabel(ShiftUnit::Inches, ',', "inches"), "( 0,0 - 1,19 in )");
    EXPECT_EQ(RangeLabel(ShiftUnit::Inches, '.', "Zoll"), "( 0.0 - 1.19 Zo )");
    EXPECT_EQ(RangeLabel(ShiftUnit::Inches, '.', "n"), "( 0.0 - 1.19 nn )");  // short name: letters kept
}

TEST(ImageShiftLimitTest, AcceptsValuesUpToEachUnitsHighest)
{
    // Both upper limits are inclusive, 30 mm and 1.19 in, and zero is allowed. Anything above the
    // limit or below zero fails.
    EXPECT_TRUE(ShiftWithinLimits(30.0f, ShiftUnit::Millimetres));
    EXPECT_FALSE(ShiftWithinLimits(30.01f, ShiftUnit::Millimetres));
    EXPECT_TRUE(ShiftWithinLimits(1.19f, ShiftUnit::Inches));
    EXPECT_FALSE(ShiftWithinLimits(1.1901f, ShiftUnit::Inches));
    EXPECT_TRUE(ShiftWithinLimits(0.0f, ShiftUnit::Inches));
    EXPECT_FALSE(ShiftWithinLimits(-0.001f, ShiftUnit::Millimetres));
}

}  // namespace
}  // namespace mfptabprint
