// The department-code and DIN dialogs as the exports run them: modal, without a parent, under
// the module state the caller has made current.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace mfpdialogs {

// Texts handed in by callers are read up to this many characters.
inline constexpr size_t kMaxCallerCode = 255;

// Shows the department-code dialog with the initial code; the entered code when the user
// pressed "Kontynuuj", nothing when the dialog was cancelled or closed.
std::optional<std::string> AskDepartmentCode(const char *initialCode);

// Shows the DIN dialog with the initial DIN; the entered DIN (five digits) on "&Continue".
std::optional<std::string> AskDin(const char *initialDin);

// Writes the entered department code into the caller's buffer, which holds the longer of the
// initial text and five digits plus the terminator.
void StoreDepartmentCode(char *buffer, size_t initialLength, const std::string &code);

}  // namespace mfpdialogs
