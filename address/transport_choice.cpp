#include "address/transport_choice.h"

#include <cstring>

#include "address/address_text.h"

namespace mfpaddress {

TransportChoice ChooseTransport(const char *address)
{
    const char *text = address != nullptr ? address : "";
    if (LooksLikeIPv6(text)) return {0, true};
    const size_t length = strnlen(text, kAddressSize);
    if (length >= 16 && length <= 21) return {1, false};
    return {0, false};
}

}  // namespace mfpaddress
