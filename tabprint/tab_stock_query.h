// The device tab-stock query: the tab papers the device offers, read column by column from its
// tab-stock table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mfpwin/types.h"
#include "tabprint/tab_stock.h"

namespace mfptabprint {

struct TabStockQuery {
    std::optional<std::vector<DeviceTabStock>> records;  // none: the built-in list applies
    // false without an address, when counting the rows or a column read got no answer (once a
    // request times out the columns left are not asked), or when the table has more rows than a
    // walk reads (mfpaddress::kWalkRowsMax; readError ERROR_MORE_DATA, no list)
    bool deviceAnswered = false;
    bool failed = false;  // the user is told that the device could not be reached
    // Why the device's tab papers are not known: when not answered, the device read error
    // (ERROR_HOST_UNREACHABLE without address); when answered, the error status the count got
    // (ERROR_BAD_NET_RESP, ERROR_INVALID_DATA). 0 when the table was read, an empty one included.
    DWORD readError = 0;
};

// address: a numeric IP address, or an IPX address when ipx; empty: no address.
TabStockQuery QueryDeviceTabStock(const std::string &address, bool ipx);

}  // namespace mfptabprint
