// Reading one registry value into a bounded buffer, for the programs and libraries above the
// platform: a text or a DWORD, or nothing when the value is missing, of another type, or longer
// than the bound. Every reader of a single value through RegQueryValueExA goes through here.
#pragma once

#include <optional>
#include <string>

#include "mfpwin.h"

namespace mfpwin {

// The longest text value read, in bytes with its terminator: a longer value reads as nothing.
inline constexpr DWORD kRegistryTextLimit = 1024;

// Which value types count as text.
enum class TextTypes {
    Plain,              // REG_SZ only
    PlainOrExpandable,  // REG_SZ or REG_EXPAND_SZ, the latter as stored (not expanded)
};

// The text up to its first NUL; nullopt when the value is missing, of a type types does not
// take, or longer than kRegistryTextLimit bytes.
std::optional<std::string> ReadRegistryText(HKEY key, const char *name, TextTypes types = TextTypes::PlainOrExpandable);

// The REG_DWORD value; nullopt when it is missing or of another type.
std::optional<DWORD> ReadRegistryDword(HKEY key, const char *name);

}  // namespace mfpwin
