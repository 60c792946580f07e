/*
 * Turns passwords and box numbers into the device's box-access table terms: a password selects a
 * row object, and a box number selects one bit of that row's bitmap.
 */
#include "snmpquery/box_access.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "address/vendor_oid.h"
#include "common/bounded_copy.h"

namespace mfpquery {

namespace {
constexpr long kLargestValue = 999999999;
// The longest password text looked at; every digit after it would only hold the value.
constexpr size_t kPasswordTextBound = 256;
}  // namespace

std::string BoxAccessColumn() { return mfpaddress::VendorOid("2.3.50.1.3.23.2.1.2"); }

std::string BoxAccessRowOid(long row) { return mfpaddress::IndexedOid(BoxAccessColumn(), {1, row}); }

long PasswordRow(const char *password)
{
    if (password == nullptr || password[0] == '\0') return kNoPasswordRow;
    const size_t length = strnlen(password, kPasswordTextBound);
    long value = 0;
    // Only the leading digits count: "0042ab" gives 42 and so row 43. Clamping inside the loop
    // stops the value growing with further digits.
    for (size_t index = 0; index < length && password[index] >= '0' && password[index] <= '9'; ++index) {
        value = value * 10 + (password[index] - '0');
        if (value > kLargestValue) value = kLargestValue;
    }
    return value + 1;
}

int ParseBoxNumber(const char *text)
{
    if (text == nullptr) return 0;
    char bounded[64] = {};
    // strtol reads the copy in the 64-byte buffer, never the caller's text directly.
    mfpcommon::CopyTextBounded(bounded, sizeof bounded, text);
    const long value = std::strtol(bounded, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool BoxIsOpened(const unsigned char *bitmap, size_t length, int box)
{
    if (box < 0 || box > kHighestBox) return false;
    const size_t byte = static_cast<size_t>(box) / 8;
    if (byte >= length) return false;
    // Box 10 tests byte 1 with mask 0x80 >> 2, that is 0x20.
    return (bitmap[byte] & (0x80u >> (box % 8))) != 0;
}

}  // namespace mfpquery
