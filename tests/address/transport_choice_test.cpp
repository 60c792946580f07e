#include "address/transport_choice.h"

#include <gtest/gtest.h>

using namespace mfpaddress;

// Each address under both orders: they part only for an IPv6-like text of IPX length.
TEST(TransportChoice, ByLengthAndShape)
{
    struct Choice {
        int ipxMode;
        bool ipv6;
    };
    const struct {
        const char *address;
        Choice shapeFirst;
        Choice lengthFirst;
    } cases[] = {
        {"0000000A-00C0A8010203", {1, false}, {1, false}},  // an IPX address: 21 characters
        {"0000000a:00c0a8010203", {1, false}, {1, false}},  // as built for parsing: one colon
        {"192.168.100.200", {0, false}, {0, false}},        // 15 characters
        {"printer16chars.x", {1, false}, {1, false}},       // 16 characters
        {"printer-22-characters.", {0, true}, {0, true}},   // two hyphens, 22 characters
        {"printer22characters.xy", {0, false}, {0, false}},
        {"fe80::a00:27ff:fe4e:1", {0, true}, {1, false}},  // IPv6 literal of 21 characters
        {"fe80::1%4", {0, true}, {0, true}},
        {"fe80--1.ipv6-literal.net", {0, true}, {0, true}},
        {"", {0, false}, {0, false}},
        {nullptr, {0, false}, {0, false}},
    };
    for (const auto &c : cases) {
        const char *shown = c.address ? c.address : "(null)";
        const TransportChoice shape = ChooseTransport(c.address);
        EXPECT_EQ(shape.ipxMode, c.shapeFirst.ipxMode) << shown;
        EXPECT_EQ(shape.ipv6, c.shapeFirst.ipv6) << shown;
        const TransportChoice length = ChooseTransport(c.address, TransportOrder::LengthFirst);
        EXPECT_EQ(length.ipxMode, c.lengthFirst.ipxMode) << shown;
        EXPECT_EQ(length.ipv6, c.lengthFirst.ipv6) << shown;
    }
}
