// Object identifier texts: the device maker's private ones, written relative to the build's
// private-enterprise prefix (MFP_VENDOR_OID, a CMake cache variable), and table objects by their
// indexes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/build_config.h"

namespace mfpaddress {

inline std::string_view VendorPrefix() { return MFP_VENDOR_OID; }

// "<prefix>.<suffix>", e.g. VendorOid("2.3.16") -> "1.3.6.1.4.1.<n>.2.3.16".
inline std::string VendorOid(std::string_view suffix)
{
    std::string oid(VendorPrefix());
    oid += '.';
    oid += suffix;
    return oid;
}

// "<base>.<index>..." : the object of a table column at these indexes (or a scalar's instance),
// e.g. IndexedOid("1.3.6.1.2.1.1.1", {0}) -> "1.3.6.1.2.1.1.1.0".
inline std::string IndexedOid(std::string_view base, std::initializer_list<long> indexes)
{
    std::string oid(base);
    for (const long index : indexes) {
        oid += '.';
        oid += std::to_string(index);
    }
    return oid;
}

}  // namespace mfpaddress
