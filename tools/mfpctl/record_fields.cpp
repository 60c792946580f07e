/*
 * Describes TOLSEN_DEVICE_CONFIG's members as a table of name, offset and size built with
 * offsetof. Records can then be listed and compared field by field without naming each member in
 * code. FieldValue reads one field's bytes through that table, and DescribeDifferences walks the
 * whole table to compare two records byte-wise.
 */
#include "record_fields.h"

#include <cstring>

namespace mfpctl {

namespace {

// FIELD entries are marked as filled from the device; OWN_FIELD entries hold the caller's input,
// the reachable flag or bytes the retrieval leaves alone.
#define FIELD(member)                                                                                                  \
    RecordField { #member, offsetof(TOLSEN_DEVICE_CONFIG, member), sizeof(TOLSEN_DEVICE_CONFIG::member), true }
#define OWN_FIELD(member)                                                                                              \
    RecordField { #member, offsetof(TOLSEN_DEVICE_CONFIG, member), sizeof(TOLSEN_DEVICE_CONFIG::member), false }

// Kept in record order, with reserved and private areas included so that comparison covers every
// byte listed.
const RecordField kFields[] = {
    OWN_FIELD(printerName), FIELD(subModelCode),       FIELD(paperFeedOption),    FIELD(outputOption),
    FIELD(table20Code),     FIELD(memorySize),         FIELD(paperSizeKind3),     OWN_FIELD(reserved288),
    FIELD(paperSizeKind4),  FIELD(paperSizeKind5And8), FIELD(paperSizeKind6And9), FIELD(paperSizeKind13),
    FIELD(paperSizeKind15), FIELD(paperSizeKind16),    FIELD(mediaKind3),         FIELD(mediaKind14),
    FIELD(mediaKind4),      FIELD(mediaKind5And8),     FIELD(mediaKind6And9),     FIELD(mediaKind13),
    FIELD(mediaKind15),     FIELD(mediaKind16),        FIELD(object10Flag),       FIELD(column6Kind3),
    OWN_FIELD(reserved356), FIELD(column6Kind4),       FIELD(column6Kind5And8),   FIELD(column6Kind6And9),
    FIELD(column6Kind13),   FIELD(column6Kind15),      FIELD(column6Kind16),      FIELD(object35Flag),
    OWN_FIELD(modelCode),   FIELD(object46Value),      OWN_FIELD(driverPrivate),  FIELD(largeTrayPresent),
    FIELD(setting9016Flag), FIELD(object55Flag),       FIELD(extraTrayKind),      FIELD(securityFlags),
    OWN_FIELD(reachable),
};

#undef FIELD
#undef OWN_FIELD

}  // namespace

std::span<const RecordField> RecordFields() { return kFields; }

int64_t FieldValue(const TOLSEN_DEVICE_CONFIG &record, const RecordField &field)
{
    // Read through bytes and memcpy, because the packed record's fields need not be aligned.
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record) + field.offset;
    // One-byte fields read as 0 to 255 and four-byte fields as signed 32-bit values; any other
    // size yields 0.
    if (field.size == 1) return bytes[0];
    int32_t value = 0;
    if (field.size == sizeof value) std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string DescribeDifferences(const TOLSEN_DEVICE_CONFIG &expected, const TOLSEN_DEVICE_CONFIG &actual)
{
    std::string differences;
    const auto *left = reinterpret_cast<const unsigned char *>(&expected);
    const auto *right = reinterpret_cast<const unsigned char *>(&actual);
    for (const RecordField &field : kFields) {
        // The whole field is compared, so multi-byte areas such as the name are checked too.
        if (std::memcmp(left + field.offset, right + field.offset, field.size) == 0) continue;
        differences += field.name;
        // Fields of up to four bytes report both values; larger areas only report that their bytes
        // differ.
        if (field.size <= 4)
            differences += ": expected " + std::to_string(FieldValue(expected, field)) + ", got " +
                           std::to_string(FieldValue(actual, field));
        else
            differences += ": bytes differ";
        differences += "\n";
    }
    return differences;
}

}  // namespace mfpctl
