/*
 * Moves the tab image shift between three forms: the caller's C-locale text ("13mm"), a value with
 * its unit, and the dialog box text, which uses the user's decimal separator. Parsing and box
 * checks keep values within each unit's limits and fall back to the unit's default otherwise. Unit
 * conversion uses 0.039 inch per millimetre, with the two highest values mapped onto each other.
 */
#include "tabprint/image_shift.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mfptabprint {
namespace {

// A caller's or a box's number never needs more than this; longer texts are read only this far.
constexpr size_t kNumberTextMax = 64;

std::string FormatThreeDecimals(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.3f", static_cast<double>(value));
    return buffer;
}

float ToMillimetres(float inches)
{
    // 0.507 in gives 13.0 mm. 1.19 in would give about 30.51 mm, which is capped to 30, so the
    // highest inch value becomes the highest millimetre value.
    const float millimetres = inches / 0.039f;
    return millimetres > kHighestShiftMillimetres ? kHighestShiftMillimetres : millimetres;
}

}  // namespace

bool ShiftWithinLimits(float value, ShiftUnit unit)
{
    const float highest = unit == ShiftUnit::Inches ? kInchLimit : kHighestShiftMillimetres;
    return value >= 0.0f && value <= highest;  // false for NaN
}

ImageShift ParseImageShiftText(std::string_view text)
{
    // Only the first 64 characters are given to strtod. When no number is read, end stays at the
    // start, the value is 0 and the whole text is searched for "in".
    const std::string bounded(text.substr(0, kNumberTextMax));
    char *end = nullptr;
    const float value = static_cast<float>(std::strtod(bounded.c_str(), &end));
    // The unit is looked for in the whole text after the number, not only in the bounded copy.
    const std::string_view rest = text.substr(static_cast<size_t>(end - bounded.c_str()));
    ImageShift shift;
    shift.unit = rest.find("in") != std::string_view::npos ? ShiftUnit::Inches : ShiftUnit::Millimetres;
    shift.value = value;
    // "45mm" gives 45, which is above 30, so the value becomes 13 mm. "2in" becomes 0.507 in. An
    // empty text takes the millimetre default.
    if (text.empty() || !ShiftWithinLimits(value, shift.unit)) {
        shift.value = shift.unit == ShiftUnit::Inches ? kDefaultShiftInches : kDefaultShiftMillimetres;
    }
    return shift;
}

std::string FormatImageShiftText(ImageShift shift)
{
    const bool inches = shift.unit == ShiftUnit::Inches;
    const float millimetres = inches ? ToMillimetres(shift.value) : shift.value;
    // {1.0, Inches} gives "1.000in," followed by about 25641.025, because 1/0.039 is about 25.641
    // mm.
    const float thousandths = millimetres * 1000.0f;
    return FormatThreeDecimals(shift.value) + (inches ? "in" : "mm") + "," + FormatThreeDecimals(thousandths);
}

float ConvertImageShift(float value, ShiftUnit from, ShiftUnit to)
{
    if (from == to) return value;
    // 30 mm maps exactly to 1.19 in instead of 30 × 0.039 = 1.17, so the limits round-trip. Every
    // other value is just multiplied.
    if (to == ShiftUnit::Inches) return value == kHighestShiftMillimetres ? kHighestShiftInches : value * 0.039f;
    return ToMillimetres(value);
}

std::string FormatImageShiftForDisplay(float value, ShiftDisplayFormat format, char decimalSeparator)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format == ShiftDisplayFormat::Full ? "%f" : "%0.3f",
                  static_cast<double>(value));
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

float ReadImageShiftFromDisplay(std::string_view text, char decimalSeparator)
{
    std::string bounded(text.substr(0, kNumberTextMax));
    std::replace(bounded.begin(), bounded.end(), decimalSeparator, '.');
    return static_cast<float>(std::strtod(bounded.c_str(), nullptr));
}

std::optional<std::string> ShiftBoxFallback(std::string_view text, ShiftUnit unit, char decimalSeparator)
{
    const bool inches = unit == ShiftUnit::Inches;
    std::string fallback = FormatImageShiftForDisplay(inches ? kDefaultShiftInches : kDefaultShiftMillimetres,
                                                      ShiftDisplayFormat::ThreeDecimals, decimalSeparator);
    bool separatorSeen = false;
    // Only digits and a single separator are allowed, so a sign, a space or a second separator
    // gives the default. An empty text passes as 0. "12,5,1" with ',' gives "13,000".
    for (const char c : text) {
        if (c >= '0' && c <= '9') continue;
        if (c != decimalSeparator || separatorSeen) return fallback;
        separatorSeen = true;
    }
    const float value = ReadImageShiftFromDisplay(text, decimalSeparator);
    // With ',' and inches, "1,2" reads 1.2, which is above 1.1900001, so "0,507" is returned.
    if (value > (inches ? kInchLimit : kHighestShiftMillimetres)) return fallback;
    return std::nullopt;
}

std::string RangeLabel(ShiftUnit unit, char decimalSeparator, std::string_view inchesText)
{
    std::string label = unit == ShiftUnit::Inches ? "( 0.0 - 1.19 in )" : "( 0.0 - 30.0 mm )";
    for (char &c : label) {
        // Only the "in" of the inch label is replaced, by the first two characters of the
        // localised name. The 'm's of the millimetre label are never touched. A name shorter than
        // two characters leaves the remaining letters as they are.
        if (unit == ShiftUnit::Inches && c == 'i' && inchesText.size() >= 1) {
            c = inchesText[0];
        } else if (unit == ShiftUnit::Inches && c == 'n' && inchesText.size() >= 2) {
            c = inchesText[1];
        } else if (c == '.') {
            c = decimalSeparator;
        }
    }
    return label;
}

}  // namespace mfptabprint
