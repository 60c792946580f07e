// Object identifiers, bindings, requests and octet strings, without a network.
#include "snmp/snmp_pp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// Each case pairs a text with whether Oid accepts it and what get_printable returns, and a
// rejected text prints as empty. A leading dot is dropped. 4294967295, the largest 32-bit unsigned
// value, is accepted as a component, but 4294967296 is rejected. Empty components, a trailing dot,
// names, minus signs and trailing spaces are all rejected.
TEST(OidText, ParsesDottedTextAndRejectsEverythingElse)
{
    struct Case {
        const char *text;
        bool valid;
        const char *printable;
    } cases[] = {
        {"1.3.6.1.2.1.1.2.0", true, "1.3.6.1.2.1.1.2.0"},
        {".1.3.6.1", true, "1.3.6.1"},
        {"1.3.6.1.4.1.4294967295", true, "1.3.6.1.4.1.4294967295"},
        {"1.3.6.1.4.1.4294967296", false, ""},
        {"1.3..6", false, ""},
        {"1.3.6.", false, ""},
        {"", false, ""},
        {"sysObjectID.0", false, ""},
        {"1.3.-6", false, ""},
        {"1.3.6 ", false, ""},
    };
    // Each case builds a fresh Oid, and the input text is streamed into the message so a failure
    // names it.
    for (const Case &c : cases) {
        Oid oid(c.text);
        EXPECT_EQ(oid.valid(), c.valid) << c.text;
        EXPECT_STREQ(oid.get_printable(), c.printable) << c.text;
    }
    // A null pointer is taken as input and yields an invalid Oid.
    EXPECT_FALSE(Oid(nullptr).valid());
    // "1" followed by 128 copies of ".1" makes 129 components, and the test expects that length to
    // be rejected.
    std::string tooLong = "1";
    for (int i = 0; i < 128; ++i) tooLong += ".1";
    EXPECT_FALSE(Oid(tooLong.c_str()).valid());
}

// Components are counted from 1, and a start of 0 acts like 1, so {0, 2} gives "1.3". A count that
// runs past the end stops at the last component, so {8, 100} gives the 8th through 10th
// components, "2.3.16". A start past the tenth component gives empty text.
TEST(OidText, PartialPrintableIsOneBasedAndOwnedByTheCaller)
{
    Oid oid("1.3.6.1.4.1.59123.2.3.16");
    struct Case {
        unsigned long start, count;
        const char *text;
    } cases[] = {
        {1, 4, "1.3.6.1"}, {7, 1, "59123"}, {8, 100, "2.3.16"}, {0, 2, "1.3"}, {11, 3, ""}, {99, 1, ""},
    };
    // The buffer starts null and must equal every returned pointer, so the call fills it in
    // through the reference. A single delete[] after the loop frees it, which makes the caller its
    // owner.
    char *buffer = nullptr;
    for (const Case &c : cases) {
        const char *text = oid.get_printable(c.start, c.count, buffer);
        EXPECT_EQ(text, buffer);
        EXPECT_STREQ(text, c.text) << c.start << "+" << c.count;
    }
    delete[] buffer;
}

// One Vb is reused for every case, so each setter must fully replace the previous value and its
// kind. Numbers print in decimal and OIDs and IP addresses in dotted form. Readable octets print
// as text, and octets with unprintable bytes print as uppercase hex pairs separated by spaces.
TEST(VbValues, PrintableValueByKind)
{
    Vb vb(Oid("1.3.6.1.2.1.1.1.0"));
    const unsigned char binary[] = {0x00, 0x1A, 0xFF};
    const unsigned char textWithZeros[] = {'A', 'B', 0, 0};
    const unsigned char boxName[] = {'B', 0, 'o', 0, 'x', 0};
    struct Case {
        const char *what;
        void (*set)(Vb &);
        const char *printable;
    };
    // These static locals can be reached from the captureless lambdas below, which is what lets
    // those lambdas convert to the plain function pointer in Case.
    static const unsigned char *binaryBytes = binary;
    static const unsigned char *zeroBytes = textWithZeros;
    static const unsigned char *boxBytes = boxName;
    // Trailing zero bytes are dropped from text, so {'A','B',0,0} prints "AB". Zeros between
    // letters make the value binary, so the UTF-16 name prints as "42 00 6F 00 78 00". Null, an
    // empty string and an exception all print as empty.
    Case cases[] = {
        {"integer", [](Vb &v) { v.set_value(-42); }, "-42"},
        {"counter32", [](Vb &v) { v.SetUnsigned32(sNMP_SYNTAX_CNTR32, 4294967295UL); }, "4294967295"},
        {"timeticks", [](Vb &v) { v.SetUnsigned32(sNMP_SYNTAX_TIMETICKS, 12345); }, "12345"},
        {"counter64", [](Vb &v) { v.SetCounter64(18446744073709551615ULL); }, "18446744073709551615"},
        {"oid", [](Vb &v) { v.set_value(Oid("1.3.6.1.4.1.59123.2.3.16")); }, "1.3.6.1.4.1.59123.2.3.16"},
        {"ip", [](Vb &v) { v.set_value(IpAddress("192.0.2.7")); }, "192.0.2.7"},
        {"text", [](Vb &v) { v.set_value("Lumora 720\tA"); }, "Lumora 720\tA"},
        {"binary", [](Vb &v) { v.SetOctets(sNMP_SYNTAX_OCTETS, binaryBytes, 3); }, "00 1A FF"},
        {"text with trailing zeros", [](Vb &v) { v.SetOctets(sNMP_SYNTAX_OCTETS, zeroBytes, 4); }, "AB"},
        {"utf-16 name", [](Vb &v) { v.SetOctets(sNMP_SYNTAX_OCTETS, boxBytes, 6); }, "42 00 6F 00 78 00"},
        {"empty string", [](Vb &v) { v.set_value(""); }, ""},
        {"null", [](Vb &v) { v.set_null(); }, ""},
        {"exception", [](Vb &v) { v.SetException(sNMP_SYNTAX_NOSUCHOBJECT); }, ""},
    };
    for (const Case &c : cases) {
        c.set(vb);
        EXPECT_STREQ(vb.get_printable_value(), c.printable) << c.what;
    }
}

// A read into int or long succeeds only when the syntax is numeric and the value fits the type. On
// failure it returns SNMP_CLASS_INVALID and leaves the variable as it was, which is why it is
// reset to 7 before each failing read.
TEST(VbValues, IntegerReadsAcceptOnlyNumbersThatFit)
{
    Vb vb;
    int i = 7;
    long l = 7;
    vb.set_value(-5);
    EXPECT_EQ(vb.get_value(i), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(i, -5);
    vb.SetUnsigned32(sNMP_SYNTAX_GAUGE32, 3000000000UL);  // beyond int, within long
    i = 7;
    EXPECT_EQ(vb.get_value(i), SNMP_CLASS_INVALID);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(vb.get_value(l), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(l, 3000000000L);
    // ULLONG_MAX does not fit in a long, so this read fails.
    vb.SetCounter64(ULLONG_MAX);
    l = 7;
    EXPECT_EQ(vb.get_value(l), SNMP_CLASS_INVALID);
    EXPECT_EQ(l, 7);
    // The unary plus turns each captureless lambda into a function pointer, so the braced list has
    // a single element type. The text "12" is not parsed as a number.
    for (auto set : {+[](Vb &v) { v.set_value("12"); }, +[](Vb &v) { v.set_null(); },
                     +[](Vb &v) { v.SetException(sNMP_SYNTAX_NOSUCHINSTANCE); }}) {
        set(vb);
        EXPECT_EQ(vb.get_value(i), SNMP_CLASS_INVALID);
        EXPECT_EQ(i, 7);
    }
}

// A read with no size copies at most Vb::kTextBound - 1 characters and then the terminator. The
// guard byte at index kTextBound staying '#' shows that nothing is written past the bound.
TEST(VbValues, TextReadsAreBoundedByTheBuffer)
{
    Vb vb;
    std::string longText(1000, 'x');
    vb.set_value(longText.c_str());

    char guarded[Vb::kTextBound + 16];
    std::memset(guarded, '#', sizeof guarded);
    EXPECT_EQ(vb.get_value(guarded), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(std::strlen(guarded), Vb::kTextBound - 1);
    EXPECT_EQ(guarded[Vb::kTextBound], '#');

    char small[8];
    std::memset(small, '#', sizeof small);
    // A size of 5 gives four characters and a terminator, and small[5] is left untouched.
    EXPECT_EQ(vb.get_value(small, 5), SNMP_CLASS_SUCCESS);
    EXPECT_STREQ(small, "xxxx");
    EXPECT_EQ(small[5], '#');

    unsigned char raw[40];
    std::memset(raw, '#', sizeof raw);
    unsigned long length = 99;
    // The octet read overwrites length with the 32 bytes it copied and adds no terminator, since
    // raw[32] stays '#'.
    EXPECT_EQ(vb.get_value(raw, length, 32), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(raw[32], '#');

    // With an integer value, every octet and text read fails, including the one with size 0.
    vb.set_value(3);
    length = 99;
    EXPECT_EQ(vb.get_value(raw, length, 32), SNMP_CLASS_INVALID);
    EXPECT_EQ(vb.get_value(small, sizeof small), SNMP_CLASS_INVALID);
    EXPECT_EQ(vb.get_value(small, 0), SNMP_CLASS_INVALID);
}

// Bindings are indexed from 0, and get_vb and set_vb reject any index outside 0 to count - 1,
// including -1.
TEST(PduBindings, AddTrimGetAndSetStayInRange)
{
    Pdu pdu;
    Vb first(Oid("1.3.6.1.2.1.1.1.0"));
    Vb second(Oid("1.3.6.1.2.1.1.2.0"));
    pdu += first;
    pdu += second;
    EXPECT_EQ(pdu.get_vb_count(), 2);
    Vb read;
    EXPECT_TRUE(pdu.get_vb(read, 1));
    EXPECT_STREQ(read.get_printable_oid(), "1.3.6.1.2.1.1.2.0");
    EXPECT_FALSE(pdu.get_vb(read, 2));
    EXPECT_FALSE(pdu.get_vb(read, -1));
    EXPECT_FALSE(pdu.set_vb(first, 5));
    // trim(n) removes n bindings from the end. trim(0) returns false, and a count larger than what
    // is held empties the Pdu and returns true.
    EXPECT_TRUE(pdu.trim(1));
    EXPECT_EQ(pdu.get_vb_count(), 1);
    EXPECT_TRUE(pdu.set_vb(second, 0));
    EXPECT_TRUE(pdu.get_vb(read, 0));
    EXPECT_STREQ(read.get_printable_oid(), "1.3.6.1.2.1.1.2.0");
    EXPECT_FALSE(pdu.trim(0));
    EXPECT_TRUE(pdu.trim(10));
    EXPECT_EQ(pdu.get_vb_count(), 0);
    // Additions past kMaxBindings are dropped, and the count stays at the limit.
    for (int i = 0; i < Pdu::kMaxBindings + 5; ++i) pdu += first;
    EXPECT_EQ(pdu.get_vb_count(), Pdu::kMaxBindings);
}

// Assigning text stores its length, 7 for "private". Assigning nullptr leaves length 0 and an
// empty printable form.
TEST(OctetStrText, AssignmentFromTextAndNull)
{
    OctetStr community;
    community = "private";
    EXPECT_EQ(community.len(), 7u);
    EXPECT_STREQ(community.get_printable(), "private");
    community = nullptr;
    EXPECT_EQ(community.len(), 0u);
    EXPECT_STREQ(community.get_printable(), "");
}

}  // namespace
