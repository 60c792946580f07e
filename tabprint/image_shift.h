// The tab image shift: a single-precision value in millimetres or inches, its limits, and its
// text forms (the caller's "13mm" / "13.000mm,13000.000" and the dialog's localised box text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mfptabprint {

enum class ShiftUnit { Millimetres = 0, Inches = 1 };

struct ImageShift {
    float value = 13.0f;
    ShiftUnit unit = ShiftUnit::Millimetres;
};

inline constexpr float kDefaultShiftMillimetres = 13.0f;
inline constexpr float kDefaultShiftInches = 0.507f;
inline constexpr float kHighestShiftMillimetres = 30.0f;
inline constexpr float kHighestShiftInches = 1.19f;
// An inch value passes while it is not above this (1.19 itself survives single precision).
inline constexpr float kInchLimit = 1.1900001f;

// True when value lies within the unit's limits (NaN never does).
bool ShiftWithinLimits(float value, ShiftUnit unit);

// Reads "13mm", "0.5in", "12.5": a C-locale number at the start, inches when the rest holds
// "in". A value outside the unit's limits, not a number, or an empty text gives the unit's default.
ImageShift ParseImageShiftText(std::string_view text);

// "%0.3f" of the value with "mm" or "in", then "," and the value in thousandths of a millimetre.
std::string FormatImageShiftText(ImageShift shift);

float ConvertImageShift(float value, ShiftUnit from, ShiftUnit to);

enum class ShiftDisplayFormat { ThreeDecimals, Full };  // "%0.3f" and "%f"

// The value as the image-shift box shows it, with the user's decimal separator.
std::string FormatImageShiftForDisplay(float value, ShiftDisplayFormat format, char decimalSeparator);
// Reads a box's text back: the user's separator becomes "." before the number is read.
float ReadImageShiftFromDisplay(std::string_view text, char decimalSeparator);

// Whether a typed image-shift box text can stay: digits with at most one decimal separator, not
// above the unit's highest value. When not, the unit's default as the box shows it is returned.
std::optional<std::string> ShiftBoxFallback(std::string_view text, ShiftUnit unit, char decimalSeparator);

// "( 0.0 - 30.0 mm )" or "( 0.0 - 1.19 in )" with the inch unit's letters taken from the
// localised unit name (inchesText) and the user's decimal separator.
std::string RangeLabel(ShiftUnit unit, char decimalSeparator, std::string_view inchesText);

}  // namespace mfptabprint
