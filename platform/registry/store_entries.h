// The identifiers and records the registry store hands out, shared by the store functions and
// the read cache.
#pragma once

#include <cstdint>
#include <string>

#include "mfpwin/types.h"

namespace mfpwin::registry {

using KeyId = int64_t;

struct SubkeyEntry {
    KeyId id;
    std::string name;
    std::string className;
    int64_t written;  // last write time, 100 ns units since 1601-01-01 (FILETIME)
};

struct ValueEntry {
    std::string name;
    DWORD type;
    std::string data;  // raw bytes
};

}  // namespace mfpwin::registry
