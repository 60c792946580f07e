// Checks on the texts a CUPS server hands out before they become names and values of the root.
#pragma once

#include <string>

namespace mfpcups {

// True when the text holds a byte below 0x20 or DEL.
bool HasControlCharacter(const std::string &text);

}  // namespace mfpcups
