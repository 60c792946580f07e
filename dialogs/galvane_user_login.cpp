/*
 * Carries out the proof-user login over IPX. BuildLoginRequest formats the request text.
 * ParseDeviceIpxAddress turns the device's text address into a socket address on the login
 * service's socket. ExchangeLogin sends the request as one datagram and waits for one reply, and
 * LoginAccepted reads the verdict from that reply. Winsock must already be started when
 * ExchangeLogin runs.
 */
#include "dialogs/galvane_user_login.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace mfpdialogs {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads count pairs of hex digits, high first: "0A1B" with count 2 gives 0x0A and 0x1B. A bad
// digit, or a terminator reached early, stops it with false and leaves the bytes already written.
bool HexBytes(const char *text, size_t count, char *out)
{
    for (size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = high < 0 ? -1 : HexDigit(text[2 * i + 1]);
        if (low < 0) return false;
        out[i] = static_cast<char>(high * 16 + low);
    }
    return true;
}

}  // namespace

bool BuildLoginRequest(UINT folderKind, const char *userName, const char *password, char (&request)[kLoginRequestSize])
{
    std::memset(request, 0, sizeof request);
    const char *format = folderKind == kAdministratorFolder
                             ? "<Request>ValidateUserPriveledge</Request><UserName>%s</UserName><Password>%s</Password>"
                             : "<Request>ValidateUser</Request><UserName>%s</UserName><Password>%s</Password>";
    const int length =
        std::snprintf(request, sizeof request, format, userName ? userName : "", password ? password : "");
    // snprintf returns the length it wanted, so 256 would need 257 bytes and is refused. The
    // buffer is cleared so that no partial request remains.
    if (length < 0 || static_cast<size_t>(length) >= sizeof request) {
        std::memset(request, 0, sizeof request);
        return false;
    }
    return true;
}

bool LoginAccepted(const char *reply)
{
    static const char open[] = "<ReturnValue>";
    const char *start = std::strstr(reply, open);
    const char *end = std::strstr(reply, "</ReturnValue>");
    if (start == nullptr || end == nullptr) return false;
    // Moves past "<ReturnValue>", which is 13 characters.
    start += sizeof open - 1;
    // A closing tag found before the opening one counts as a refusal.
    if (end < start) return false;
    // "<ReturnValue>1</ReturnValue>" gives "1" and is accepted; "10" or " 1" is not.
    const std::string value(start, std::min<size_t>(static_cast<size_t>(end - start), 10));
    return value == "1";
}

bool ParseDeviceIpxAddress(const char *text, SOCKADDR_IPX &address)
{
    if (text == nullptr) return false;
    const char *dash = std::strchr(text, '-');
    // For example "0000ABCD-00112233AABB": exactly 8 characters before the dash and 12 after it.
    if (dash == nullptr || dash - text != 8 || std::strlen(dash + 1) != 12) return false;
    address = SOCKADDR_IPX{};
    address.sa_family = AF_IPX;
    // The socket number is stored in network byte order.
    address.sa_socket = htons(kLoginSocket);
    return HexBytes(text, 4, address.sa_netnum) && HexBytes(dash + 1, 6, address.sa_nodenum);
}

LoginExchange ExchangeLogin(const SOCKADDR_IPX &device, const char *request, char (&reply)[kLoginReplySize + 1])
{
    // Zero-filled, and recv reads at most kLoginReplySize bytes, so the extra last byte always
    // stays a terminator for LoginAccepted's strstr.
    std::memset(reply, 0, sizeof reply);
    const SOCKET socket = winsock::socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    if (socket == INVALID_SOCKET) return LoginExchange::NoSocket;
    LoginExchange result = LoginExchange::Answered;
    const DWORD timeout = kLoginReplyTimeoutMs;
    // The request goes out with its terminator. The receive timeout is set only after sending, so
    // it bounds just the wait for the reply.
    if (winsock::connect(socket, reinterpret_cast<const sockaddr *>(&device), sizeof device) != 0) {
        result = LoginExchange::ConnectFailed;
    } else if (winsock::send(socket, request, static_cast<int>(std::strlen(request) + 1), 0) == SOCKET_ERROR) {
        result = LoginExchange::SendFailed;
    } else if (winsock::setsockopt(socket, WSA_SOL_SOCKET, WSA_SO_RCVTIMEO, reinterpret_cast<const char *>(&timeout),
                                   sizeof timeout) != 0 ||
               (winsock::recv(socket, reply, kLoginReplySize, 0) == SOCKET_ERROR && WSAGetLastError() != WSAEMSGSIZE)) {
        // A reply longer than 100 bytes fails recv with WSAEMSGSIZE, but its first 100 bytes
        // arrive, so it still counts as answered.
        result = LoginExchange::NoAnswer;
    }
    // Reached on every path once the socket exists.
    closesocket(socket);
    return result;
}

}  // namespace mfpdialogs
