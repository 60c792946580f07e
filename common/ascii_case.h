// Case folding of names and protocol text: ASCII letters only, whatever the process's locale. A
// locale's rules (the Turkish dotless i, say) must not change which printer, key, window class,
// file or switch a name means. Text a person reads, compared as that person expects, keeps the
// locale's rules instead (lstrcmpiA, CString::CompareNoCase, combo box items).
#pragma once

#include <string>
#include <string_view>

namespace mfpcommon {

// Letters A to Z and a to z change case; every other unit (bytes above 0x7F, UTF-16 units)
// stays as it is.
template <typename Char> constexpr Char AsciiUpper(Char c)
{
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}
template <typename Char> constexpr Char AsciiLower(Char c)
{
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

inline std::string AsciiUpperCopy(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper) c = AsciiUpper(c);
    return upper;
}

inline std::string AsciiLowerCopy(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower) c = AsciiLower(c);
    return lower;
}

// Orders as strcasecmp does in the C locale: by the lower-cased bytes, unsigned; a text that is
// the beginning of the other comes first. Negative, zero or positive.
inline int CompareAsciiNoCase(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int left = AsciiLower(static_cast<unsigned char>(a[i]));
        const int right = AsciiLower(static_cast<unsigned char>(b[i]));
        if (left != right) return left - right;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

inline bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareAsciiNoCase(a, b) == 0;
}

// The same for a UTF-16 name against an 8-bit one, unit by unit (a resource's version keys).
inline bool EqualsAsciiNoCase(std::u16string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(static_cast<char16_t>(static_cast<unsigned char>(b[i])))) return false;
    return true;
}

inline bool EndsWithAsciiNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsAsciiNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace mfpcommon
