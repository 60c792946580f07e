// IPX login replies: the first bytes of the device's answer datagram, read as the login export
// reads them; and the other texts of the exchange that come from outside (the device's IPX
// address text, the user's name and password in the request). The first byte chooses which.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/galvane_user_login.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        // As received: at most the reply size, in a zero-filled buffer one byte longer.
        char reply[mfpdialogs::kLoginReplySize + 1] = {};
        std::memcpy(reply, rest.data(), rest.size() < sizeof reply - 1 ? rest.size() : sizeof reply - 1);
        (void)mfpdialogs::LoginAccepted(reply);
        break;
    }
    case 1: {
        SOCKADDR_IPX address{};
        (void)mfpdialogs::ParseDeviceIpxAddress(rest.c_str(), address);
        break;
    }
    default: {
        const size_t split = rest.find('\0');
        const std::string user = rest.substr(0, split);
        const std::string password = split == std::string::npos ? "" : rest.substr(split + 1);
        char request[mfpdialogs::kLoginRequestSize];
        std::memset(request, 0x5a, sizeof request);
        if (mfpdialogs::BuildLoginRequest(data[0] & 0x80 ? 2 : 0, user.c_str(), password.c_str(), request) &&
            strnlen(request, sizeof request) == sizeof request)
            std::abort();
        break;
    }
    }
    return 0;
}
