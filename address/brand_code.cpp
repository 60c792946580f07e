#include "address/brand_code.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace mfpaddress {

namespace {

// The number text starts with, and where it ends; nothing for no number or one out of range.
std::optional<int> LeadingNumber(const char *text, const char **end)
{
    if (text == nullptr) return std::nullopt;
    char *stop = nullptr;
    errno = 0;
    const long value = std::strtol(text, &stop, 10);
    if (stop == text || errno != 0 || value < INT_MIN || value > INT_MAX) return std::nullopt;
    *end = stop;
    return static_cast<int>(value);
}

}  // namespace

int ParseBrandCode(const char *text)
{
    const char *end = nullptr;
    return LeadingNumber(text, &end).value_or(0);
}

std::optional<int> ParseWholeBrandCode(const char *text)
{
    const char *end = nullptr;
    const std::optional<int> value = LeadingNumber(text, &end);
    if (!value || *end != '\0') return std::nullopt;
    return value;
}

}  // namespace mfpaddress
