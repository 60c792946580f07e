// Writing the caller's configuration record. The record is packed and may lie at any address,
// so a field chosen at run time is written byte-wise at its offset, never through an int32_t
// pointer or a pointer to member, which would assume an aligned field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tolsen.h"

namespace mfpdevcfg {

inline void StoreField(TOLSEN_DEVICE_CONFIG &record, size_t offset, int32_t value)
{
    std::memcpy(reinterpret_cast<unsigned char *>(&record) + offset, &value, sizeof value);
}

}  // namespace mfpdevcfg
