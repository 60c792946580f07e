// The device configuration record's fields by name, for printing a record and for comparing two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tolsen.h"

namespace mfpctl {

struct RecordField {
    const char *name;  // the member's name in TOLSEN_DEVICE_CONFIG
    size_t offset;
    size_t size;      // 1, 4, or the byte count of the name and driver-private areas
    bool fromDevice;  // the retrieval writes the device's value here (not the caller's input,
                      // the reachable flag or bytes it never touches)
};

// Every field in record order, the reserved and driver-private bytes included.
std::span<const RecordField> RecordFields();

// The value of a 1- or 4-byte field, read byte-wise (the record is packed).
int64_t FieldValue(const TOLSEN_DEVICE_CONFIG &record, const RecordField &field);

// "name: expected X, got Y" for every field that differs; empty when the records are equal.
std::string DescribeDifferences(const TOLSEN_DEVICE_CONFIG &expected, const TOLSEN_DEVICE_CONFIG &actual);

}  // namespace mfpctl
