/*
 * Turns a host name or address text into numeric host text with getaddrinfo and getnameinfo.
 */
#include "address/numeric_host.h"

#include <netdb.h>
#include <sys/socket.h>

#include "address/address_text.h"
#include "address/snmp_sessions.h"
#include "common/bounded_copy.h"

namespace mfpaddress {

bool ResolveToNumericHost(const char *host, char *out)
{
    if (host == nullptr || out == nullptr) return false;
    SocketScope sockets;
    addrinfo hints{};
    addrinfo *answers = nullptr;
    // Zeroed hints accept any address family and socket type.
    if (getaddrinfo(host, nullptr, &hints, &answers) != 0) return false;
    // Every answer is converted and copied, so out ends with the last answer that converts; an
    // answer that fails to convert leaves the previous text.
    for (const addrinfo *answer = answers; answer != nullptr; answer = answer->ai_next) {
        char numeric[kAddressSize] = {};
        if (getnameinfo(answer->ai_addr, answer->ai_addrlen, numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST) == 0)
            mfpcommon::CopyTextBounded(out, kAddressSize, numeric);
    }
    freeaddrinfo(answers);
    // The result is true once getaddrinfo succeeds, even if no answer converted and out still
    // holds what the caller put there.
    return true;
}

}  // namespace mfpaddress
