// Brand codes: the decimal number that selects the discovery-cache key (3: the partner brand).
// The exports take it as a caller's text; the tools take it from their command line.
#pragma once

#include <optional>

namespace mfpaddress {

// The brand code of a caller's text as the exports read it: the decimal number it starts with
// (after blanks), whatever follows. Text that does not start with a number, a number out of int
// range, or no text gives 0.
int ParseBrandCode(const char *text);

// The brand code of a text that is a decimal number in int range and nothing else (leading
// blanks allowed); nothing for any other text.
std::optional<int> ParseWholeBrandCode(const char *text);

}  // namespace mfpaddress
