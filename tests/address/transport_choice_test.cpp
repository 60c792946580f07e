#include "address/transport_choice.h"

#include <gtest/gtest.h>

using namespace mfpaddress;

TEST(TransportChoice, ByLengthAndShape)
{
    const struct {
        const char *address;
        int ipxMode;
        bool ipv6;
    } cases[] = {
        {"0000000A-00C0A8010203", 1, false},  // an IPX address: 21 characters
        {"192.168.100.200", 0, false},        // 15 characters
        {"printer16chars.x", 1, false},       // 16 characters
        {"printer-22-characters.", 0, true},  // two hyphens: IPv6-like before any length test
        {"printer22characters.xy", 0, false},
        {"fe80::1%4", 0, true},
        {"fe80--1.ipv6-literal.net", 0, true},
        {"", 0, false},
        {nullptr, 0, false},
    };
    for (const auto &c : cases) {
        const TransportChoice choice = ChooseTransport(c.address);
        EXPECT_EQ(choice.ipxMode, c.ipxMode) << (c.address ? c.address : "(null)");
        EXPECT_EQ(choice.ipv6, c.ipv6) << (c.address ? c.address : "(null)");
    }
}
