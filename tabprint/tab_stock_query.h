// The device tab-stock query: the tab papers the device offers, read column by column from its
// tab-stock table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mfpwin/types.h"
#include "tabprint/tab_stock.h"

namespace mfp::tabprint {

// Rows read at most: a device that keeps answering inside the column cannot keep the query going.
inline constexpr int kTabStockRowsMax = 1000;

struct TabStockQuery {
    std::optional<std::vector<DeviceTabStock>> records;  // none: the built-in list applies
    bool deviceAnswered = false;  // false without an address, or when counting the rows or a column read got no answer
    bool failed = false;          // the user is told that the device could not be reached
    DWORD readError = 0;  // when not answered: why (the device read errors; ERROR_HOST_UNREACHABLE without address)
};

// address: a numeric IP address, or an IPX address when ipx; empty: no address.
TabStockQuery QueryDeviceTabStock(const std::string &address, bool ipx);

}  // namespace mfp::tabprint
