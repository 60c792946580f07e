// The record's layout is the interface with the driver: the bytes a C caller writes are the
// bytes the library reads, at the offsets the driver expects.
#include <gtest/gtest.h>

#include <cstring>

#include "tolsen.h"
#include "tools/mfpctl/record_fields.h"

namespace {

TEST(RecordLayout, LastFieldsSitAtTheirBytes)
{
    unsigned char bytes[sizeof(TOLSEN_DEVICE_CONFIG)] = {};
    auto *record = reinterpret_cast<TOLSEN_DEVICE_CONFIG *>(bytes);
    record->securityFlags = 0x5A;
    record->reachable = 0x01020304;
    EXPECT_EQ(bytes[668], 0x5A);
    // Little-endian at the unaligned offset 669, nothing after it.
    EXPECT_EQ(bytes[669], 0x04);
    EXPECT_EQ(bytes[670], 0x03);
    EXPECT_EQ(bytes[671], 0x02);
    EXPECT_EQ(bytes[672], 0x01);
}

TEST(RecordLayout, FieldTableCoversEveryByteOnce)
{
    size_t next = 0;
    for (const mfpctl::RecordField &field : mfpctl::RecordFields()) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.offset + field.size;
    }
    EXPECT_EQ(next, sizeof(TOLSEN_DEVICE_CONFIG));
}

TEST(RecordLayout, DifferencesNameTheFields)
{
    TOLSEN_DEVICE_CONFIG expected{};
    TOLSEN_DEVICE_CONFIG actual{};
    actual.reachable = 1;
    actual.mediaKind14 = 105;
    EXPECT_EQ(mfpctl::DescribeDifferences(expected, actual),
              "mediaKind14: expected 0, got 105\nreachable: expected 0, got 1\n");
    EXPECT_EQ(mfpctl::DescribeDifferences(expected, expected), "");
}

}  // namespace
