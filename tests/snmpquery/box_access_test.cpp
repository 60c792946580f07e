// The box-access table's row of a password, the box number of a text, and the bit of a box.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "address/vendor_oid.h"
#include "snmpquery/box_access.h"

using namespace mfpquery;

namespace {

// The row is the value of the leading digits plus 1, and parsing stops at the first non-digit, so
// "12a45" gives 12 + 1 = 13. Text with no leading digit, such as "abc", " 5" or "-5", gives row 1.
// Null and empty text give 100001, and a 20-digit number gives 1000000000.
TEST(BoxAccess, PasswordRow)
{
    const struct {
        const char *password;
        long row;
    } cases[] = {
        {nullptr, 100001},  {"", 100001},      {"0", 1},      {"00000", 1},
        {"00042", 43},      {"99999", 100000}, {"12a45", 13}, {"abc", 1},
        {"123456", 123457}, {" 5", 1},         {"-5", 1},     {"99999999999999999999", 1000000000},
    };
    for (const auto &c : cases) EXPECT_EQ(PasswordRow(c.password), c.row) << (c.password ? c.password : "(null)");
    // The row number is appended as the last component of the column's OID.
    EXPECT_EQ(BoxAccessRowOid(100001), mfpaddress::VendorOid("2.3.50.1.3.23.2.1.2.1.100001"));
}

// A sign and leading zeros are accepted. Non-numbers and null give 0, and values beyond the int
// range clamp to INT_MAX or INT_MIN.
TEST(BoxAccess, BoxNumber)
{
    const struct {
        const char *text;
        int box;
    } cases[] = {
        {"0", 0},
        {"9", 9},
        {"255", 255},
        {"007", 7},
        {"-1", -1},
        {"abc", 0},
        {nullptr, 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto &c : cases) EXPECT_EQ(ParseBoxNumber(c.text), c.box) << (c.text ? c.text : "(null)");
}

// Bits run from the most significant bit of each byte: box n is bit 0x80 >> (n % 8) of byte n / 8.
// Box 9 is 0x40 in byte 1, and box 255 is 0x01 in byte 31. A box whose byte lies past the length,
// such as box 9 with length 1, is reported closed, as are negative boxes and 256.
TEST(BoxAccess, BitOfABox)
{
    unsigned char bitmap[32] = {};
    bitmap[0] = 0x80;
    bitmap[1] = 0x40;
    bitmap[31] = 0x01;
    const struct {
        int box;
        size_t length;
        bool opened;
    } cases[] = {
        {0, 32, true},    {1, 32, false}, {9, 32, true},   {8, 32, false},   {255, 32, true},
        {254, 32, false}, {9, 1, false},  {-1, 32, false}, {256, 32, false}, {INT_MIN, 32, false},
    };
    for (const auto &c : cases) EXPECT_EQ(BoxIsOpened(bitmap, c.length, c.box), c.opened) << c.box;
}

}  // namespace
