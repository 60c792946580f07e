// The proof-user login exchange with the device's login service: the request text, the device's
// IPX address and the reply.
#pragma once

#include <cstddef>

#include "mfpwin.h"

namespace mfpdialogs {

// The login request is built in this many bytes (terminator included).
constexpr size_t kLoginRequestSize = 256;
// Bytes of the reply that are read.
constexpr int kLoginReplySize = 100;
// The login service's IPX socket.
constexpr unsigned short kLoginSocket = 0x1A0B;
// How long the device's answer is awaited.
constexpr DWORD kLoginReplyTimeoutMs = 3000;
// The administrator's folder kind.
constexpr UINT kAdministratorFolder = 2;

// "<Request>ValidateUserPriveledge</Request>..." for folder kind 2, "<Request>ValidateUser..."
// otherwise, with the user name and password as typed. false (request empty) when the text and
// its terminator would not fit kLoginRequestSize bytes.
bool BuildLoginRequest(UINT folderKind, const char *userName, const char *password, char (&request)[kLoginRequestSize]);

// Whether the reply's first ReturnValue element holds "1" (cut to 10 characters, letter case
// ignored). A reply without both tags is a refusal.
bool LoginAccepted(const char *reply);

// The device's address "NNNNNNNN-NNNNNNNNNNNN" as the IPX socket address of its login service;
// false for a text without '-', or whose parts are not 8 and 12 hexadecimal digits.
bool ParseDeviceIpxAddress(const char *text, SOCKADDR_IPX &address);

enum class LoginExchange {
    Answered,       // reply holds the device's answer
    NoSocket,       // the IPX socket could not be opened
    ConnectFailed,  // the socket could not be connected to the device
    SendFailed,     // the request could not be sent
    NoAnswer,       // nothing came back in time
};

// Sends the request (with its terminating zero byte) to the device and reads one reply of at
// most kLoginReplySize bytes into reply (zero-filled, kLoginReplySize + 1 bytes).
LoginExchange ExchangeLogin(const SOCKADDR_IPX &device, const char *request, char (&reply)[kLoginReplySize + 1]);

}  // namespace mfpdialogs
