/*
 * Flags any text holding a byte below 0x20 or DEL (0x7F).
 */
#include "queue_text.h"

#include <algorithm>

namespace mfpcups {

bool HasControlCharacter(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace mfpcups
