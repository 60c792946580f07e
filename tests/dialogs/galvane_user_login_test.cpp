// The login exchange's texts: the request within its 256 bytes and the device's IPX address.
#include "dialogs/galvane_user_login.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace mfpdialogs;

namespace {

TEST(GalvaneUserLogin, RequestFitsItsBufferOrIsRefused)
{
    char request[kLoginRequestSize];
    // The user name goes into the request verbatim, angle brackets included, and folder kind 2
    // selects the ValidateUserPriveledge request.
    ASSERT_TRUE(BuildLoginRequest(2, "a<b>", "", request));
    EXPECT_STREQ(request, "<Request>ValidateUserPriveledge</Request><UserName>a<b></UserName><Password></Password>");
    // The fixed part takes 73 characters (83 for folder kind 2): 182 (172) remain with the zero.
    EXPECT_TRUE(BuildLoginRequest(0, std::string(100, 'u').c_str(), std::string(82, 'p').c_str(), request));
    EXPECT_EQ(std::string(request).size(), 255u);
    // One more password character is refused, and the buffer is left holding an empty string.
    EXPECT_FALSE(BuildLoginRequest(0, std::string(100, 'u').c_str(), std::string(83, 'p').c_str(), request));
    EXPECT_STREQ(request, "");
    // For folder kind 2: 83 plus 172 makes 255.
    EXPECT_TRUE(BuildLoginRequest(2, std::string(172, 'u').c_str(), "", request));
    EXPECT_FALSE(BuildLoginRequest(2, std::string(173, 'u').c_str(), "", request));
}

TEST(GalvaneUserLogin, DeviceAddressTexts)
{
    struct Case {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {"0000000A-00C0A8010203", true},
        {"0000000a-00c0a8010203", true},
        {"0000000A:00C0A8010203", false},
        {"0000000A-00C0A801020", false},
        {"000000A-00C0A8010203", false},
        {"0000000G-00C0A8010203", false},
        {"", false},
    };
    for (const Case &c : cases) {
        // Only the dash separator and exactly 8 + 12 hex digits parse, in either letter case.
        SOCKADDR_IPX address{};
        EXPECT_EQ(ParseDeviceIpxAddress(c.text, address), c.valid) << c.text;
        if (!c.valid) continue;
        // The first ten bytes come from the text (network then node); the last two are the socket
        // 0x1A0B, which the parser fills in itself.
        const unsigned char expected[12] = {0, 0, 0, 0x0A, 0, 0xC0, 0xA8, 1, 2, 3, 0x1A, 0x0B};
        EXPECT_EQ(std::memcmp(address.sa_netnum, expected, 12), 0) << c.text;
    }
}

}  // namespace
