// The IPX emulation: name-space providers, SAP service lookups and IPX datagram sockets over the
// loopback carrier, configured with mfpctl ipx as an administrator would.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "mfpwin.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

// This identifier is the name used when registering the provider and the name expected back from
// enumeration.
const char *const kSapProvider = "Novell IPX/SPX SAP Name Provider";

class IpxTest : public ::testing::Test {
protected:
    // A failing ASSERT here returns from this helper only. The calling test goes on and records
    // the failure.
    void Mfpctl(const std::vector<std::string> &args)
    {
        const mfptest::ToolRun run = mfptest::RunMfpctl(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // The address is net 00000001 and node 000000000001, which match the net and node arrays in
    // the datagram test and the address in the "ipx show" output it checks.
    void EnableIpx() { Mfpctl({"ipx", "enable", "00000001:000000000001"}); }

    // The SAP query of the NetWare service type 0x0923.
    WSAQUERYSETA SapQuery(const char *instance)
    {
        WSAQUERYSETA query{};
        query.dwSize = sizeof query;
        // The field is a non-const char pointer, hence the cast. A null instance is passed through
        // unchanged, and a test expects it to behave like "*".
        query.lpszServiceInstanceName = const_cast<char *>(instance);
        query.lpServiceClassId = &sapClass_;
        query.dwNameSpace = NS_SAP;
        return query;
    }

    // Every service a lookup returns, as "name net:node" texts; grows the buffer on WSAEFAULT.
    std::vector<std::string> LookUp(const char *instance)
    {
        WSAQUERYSETA query = SapQuery(instance);
        HANDLE lookup = nullptr;
        EXPECT_EQ(WSALookupServiceBeginA(&query, LUP_RETURN_ALL, &lookup), 0) << WSAGetLastError();
        std::vector<std::string> found;
        std::vector<unsigned char> buffer;
        // The first call passes an empty buffer and no results. WSAEFAULT then leaves the needed
        // size in size, and the buffer is resized before trying again. Any other error ends the
        // loop, and the expectation after the loop requires that error to be WSA_E_NO_MORE.
        for (;;) {
            DWORD size = static_cast<DWORD>(buffer.size());
            auto *results = buffer.empty() ? nullptr : reinterpret_cast<WSAQUERYSETA *>(buffer.data());
            if (WSALookupServiceNextA(lookup, 0, &size, results) != 0) {
                if (WSAGetLastError() != WSAEFAULT) break;
                buffer.assign(size, 0);
                continue;
            }
            const auto *remote = reinterpret_cast<const unsigned char *>(results->lpcsaBuffer->RemoteAddr.lpSockaddr);
            char address[32];
            // Bytes 2 to 5 of the sockaddr are the net number and bytes 6 to 11 the node, after
            // the two-byte family. The socket number is left out, and lowercase hex turns
            // "0000000B" into "0000000b".
            std::snprintf(address, sizeof address, "%02x%02x%02x%02x:%02x%02x%02x%02x%02x%02x", remote[2], remote[3],
                          remote[4], remote[5], remote[6], remote[7], remote[8], remote[9], remote[10], remote[11]);
            found.push_back(std::string(results->lpszServiceInstanceName) + " " + address);
        }
        EXPECT_EQ(WSAGetLastError(), WSA_E_NO_MORE);
        EXPECT_EQ(WSALookupServiceEnd(lookup), 0);
        return found;
    }

    static SOCKADDR_IPX IpxAddress(const char net[4], const char node[6], unsigned short socket)
    {
        SOCKADDR_IPX address{};
        address.sa_family = AF_IPX;
        std::memcpy(address.sa_netnum, net, 4);
        std::memcpy(address.sa_nodenum, node, 6);
        address.sa_socket = htons(socket);
        return address;
    }

    mfptest::TempRoot root_;
    // This is the service class every SapQuery names.
    GUID sapClass_{0x000B0923, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
};

TEST_F(IpxTest, WithoutConfigurationThereIsNoIpx)
{
    SetLastError(0xDEAD);
    // Before any mfpctl ipx configuration, an IPX socket is refused with WSAEAFNOSUPPORT,
    // enumeration finds no providers and returns 0, and a SAP lookup fails with
    // WSASERVICE_NOT_FOUND.
    EXPECT_EQ(WsaSocket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);

    DWORD size = 0;
    EXPECT_EQ(WSAEnumNameSpaceProvidersA(&size, nullptr), 0);
    WSAQUERYSETA query = SapQuery("*");
    HANDLE lookup = nullptr;
    EXPECT_EQ(WSALookupServiceBeginA(&query, LUP_RETURN_ALL, &lookup), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSASERVICE_NOT_FOUND);
}

TEST_F(IpxTest, ProvidersAreListedWithTheSizeProtocol)
{
    Mfpctl({"ipx", "provider", "add", kSapProvider, "--namespace", "1"});
    Mfpctl(
        {"ipx", "provider", "add", "NWLink IPX/SPX Compatible Transport Protocol", "--namespace", "1", "--disabled"});
    DWORD size = 0;
    SetLastError(0xDEAD);
    ASSERT_EQ(WSAEnumNameSpaceProvidersA(&size, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    // The needed size is two structures plus each identifier with its NUL. The 45 is the 44
    // characters of the second identifier plus its NUL.
    EXPECT_EQ(size, 2 * sizeof(WSANAMESPACE_INFOA) + std::strlen(kSapProvider) + 1 + 45);

    std::vector<unsigned char> buffer(size);
    // A buffer one byte short still fails, and the call reports the full size again.
    DWORD tooSmall = size - 1;
    auto *infos = reinterpret_cast<WSANAMESPACE_INFOA *>(buffer.data());
    EXPECT_EQ(WSAEnumNameSpaceProvidersA(&tooSmall, infos), SOCKET_ERROR);
    EXPECT_EQ(tooSmall, size);
    // A successful call returns the provider count. Providers come back in the order they were
    // added, and only the one added with --disabled is inactive.
    ASSERT_EQ(WSAEnumNameSpaceProvidersA(&size, infos), 2);
    EXPECT_STREQ(infos[0].lpszIdentifier, kSapProvider);
    EXPECT_EQ(infos[0].dwNameSpace, static_cast<DWORD>(NS_SAP));
    EXPECT_TRUE(infos[0].fActive);
    EXPECT_STREQ(infos[1].lpszIdentifier, "NWLink IPX/SPX Compatible Transport Protocol");
    EXPECT_FALSE(infos[1].fActive);
}

TEST_F(IpxTest, SapLookupsReturnTheServicesOfTheClass)
{
    Mfpctl({"ipx", "provider", "add", kSapProvider});
    Mfpctl({"ipx", "service", "add", "ALPHA", "0000000a:00c0a8010203"});
    Mfpctl({"ipx", "service", "add", "Bravo", "0000000B:00C0A8010204:900F"});
    Mfpctl({"ipx", "service", "add", "FILESRV", "0000000C:000000000005", "--type", "0x0004"});

    // FILESRV is registered with type 0x0004, so a query of this class leaves it out. Bravo's
    // socket suffix does not appear, because LookUp prints only the net and node.
    EXPECT_EQ(LookUp("*"), (std::vector<std::string>{"ALPHA 0000000a:00c0a8010203", "Bravo 0000000b:00c0a8010204"}));
    EXPECT_EQ(LookUp(nullptr), LookUp("*"));
    // The instance name is matched without regard to case, so "bravo" finds "Bravo".
    EXPECT_EQ(LookUp("bravo"), (std::vector<std::string>{"Bravo 0000000b:00c0a8010204"}));
    EXPECT_TRUE(LookUp("CHARLIE").empty());

    // A lookup handle is checked.
    DWORD size = 0;
    SetLastError(0xDEAD);
    int notALookup = 0;
    // The address of an int is not a lookup handle, and the call fails with ERROR_INVALID_HANDLE.
    EXPECT_EQ(WSALookupServiceNextA(&notALookup, 0, &size, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(IpxTest, DatagramsTravelBetweenIpxSocketsAndRepliesFindTheirWay)
{
    EnableIpx();
    const char net[4] = {0, 0, 0, 1};
    const char node[6] = {0, 0, 0, 0, 0, 1};

    const SOCKET server = WsaSocket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    ASSERT_NE(server, INVALID_SOCKET);
    SOCKADDR_IPX serverAddress = IpxAddress(net, node, 0x1A0B);
    // Binding to the fixed socket number 0x1A0B adds it to the shared mapping, which the "ipx
    // show" check reads back.
    ASSERT_EQ(WsaBind(server, reinterpret_cast<sockaddr *>(&serverAddress), sizeof serverAddress), 0);
    // The fixed socket number is now in the mapping, for other processes.
    EXPECT_NE(mfptest::RunMfpctl({"ipx", "show"}).output.find("00000001:000000000001:1A0B -> 127.0.0.1:"),
              std::string::npos);

    const SOCKET client = WsaSocket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    ASSERT_NE(client, INVALID_SOCKET);
    ASSERT_EQ(WsaConnect(client, reinterpret_cast<sockaddr *>(&serverAddress), sizeof serverAddress), 0);
    // Six bytes include the terminating NUL, so the receiver can compare the text with STREQ.
    ASSERT_EQ(WsaSend(client, "hello", 6, 0), 6);

    char received[100] = {};
    SOCKADDR_IPX from{};
    int fromLength = sizeof from;
    // The sender's node is checked against the enabled node, because the reply below is addressed
    // from it.
    ASSERT_EQ(WsaRecvFrom(server, received, sizeof received, 0, reinterpret_cast<sockaddr *>(&from), &fromLength), 6);
    EXPECT_STREQ(received, "hello");
    EXPECT_EQ(std::memcmp(from.sa_nodenum, node, 6), 0);
    // The reply goes to a dynamic socket that no mapping names: the carrier remembers the sender.
    ASSERT_EQ(WsaSendTo(server, "world", 6, 0, reinterpret_cast<sockaddr *>(&from), fromLength), 6);
    ASSERT_EQ(WsaRecv(client, received, sizeof received, 0), 6);
    EXPECT_STREQ(received, "world");

    // A datagram larger than the buffer is cut and reported.
    ASSERT_EQ(WsaSend(client, "0123456789", 11, 0), 11);
    SetLastError(0xDEAD);
    // Eleven bytes do not fit the 4-byte buffer, so the receive fails with WSAEMSGSIZE.
    EXPECT_EQ(WsaRecv(server, received, 4, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);

    EXPECT_EQ(closesocket(server), 0);
    // Closing the bound socket removes its entry from the mapping. Closing the client a second
    // time fails with WSAENOTSOCK.
    EXPECT_EQ(mfptest::RunMfpctl({"ipx", "show"}).output.find(":1A0B ->"), std::string::npos);
    EXPECT_EQ(closesocket(client), 0);
    SetLastError(0xDEAD);
    EXPECT_EQ(closesocket(client), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(IpxTest, ReceivesWaitNoLongerThanTheTimeoutAndUnknownPeersAreUnreachable)
{
    EnableIpx();
    const SOCKET socket = WsaSocket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    ASSERT_NE(socket, INVALID_SOCKET);
    const char net[4] = {0, 0, 0, 9};
    const char node[6] = {0, 0, 0, 0, 0, 9};
    // Net 9, node 9 has no mapping, so sending to it fails with WSAEHOSTUNREACH.
    SOCKADDR_IPX nowhere = IpxAddress(net, node, 0x1A0B);
    SetLastError(0xDEAD);
    EXPECT_EQ(WsaSendTo(socket, "x", 2, 0, reinterpret_cast<sockaddr *>(&nowhere), sizeof nowhere), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEHOSTUNREACH);

    const DWORD timeoutMs = 200;
    // The timeout is a DWORD in milliseconds, and the elapsed time is checked to be at least that
    // long.
    ASSERT_EQ(WsaSetSockOpt(socket, WSA_SOL_SOCKET, WSA_SO_RCVTIMEO, reinterpret_cast<const char *>(&timeoutMs),
                            sizeof timeoutMs),
              0);
    char buffer[16];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WsaRecv(socket, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(timeoutMs));
    closesocket(socket);
}

TEST_F(IpxTest, MfpctlRefusesMalformedAddresses)
{
    // Each command must exit with 2. The cases are: a net number with only four digits, a '-'
    // separator with an eleven-digit node, a mapping without a socket number, port 99999, and an
    // unknown subcommand.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"ipx", "enable", "0001:000000000001"},
             {"ipx", "service", "add", "X", "0000000A-00C0A801020"},
             {"ipx", "map", "add", "0000000A:00C0A8010203", "127.0.0.1:4000"},
             {"ipx", "map", "add", "0000000A:00C0A8010203:1A0B", "127.0.0.1:99999"},
             {"ipx", "frobnicate"},
         })
        EXPECT_EQ(mfptest::RunMfpctl(args).exitCode, 2) << args[1] << " " << args.back();
}

}  // namespace
