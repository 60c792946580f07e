// Key and value names: compared without regard to ASCII case, kept as written; key paths are
// names joined by backslashes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mfpwin/types.h"

namespace mfpwin::registry {

// The name with ASCII letters upper-cased: the form names are compared and sorted by.
std::string FoldName(std::string_view name);

// Splits a subkey path into its names. A trailing backslash is ignored; an empty name inside
// the path, a name longer than 255 characters or more names than the deepest key may have make
// the path invalid. Returns ERROR_SUCCESS, ERROR_BAD_PATHNAME (leading backslash or empty name)
// or ERROR_INVALID_PARAMETER (too long or too deep).
LSTATUS SplitKeyPath(std::string_view path, std::vector<std::string> &names);

// False for a name that must never be stored: one with a NUL, which no caller could name again,
// or a line break, which no .reg file can hold. Applies to key and value names.
bool IsStorableName(std::string_view name);

}  // namespace mfpwin::registry
