// The address the tab-stock query asks: the printer's host by the printer host lookup, then its
// numeric address, else the IPX device of that name or the machine-wide discovery cache.
#pragma once

#include <string>

namespace mfptabprint {

struct TabDeviceAddress {
    std::string text;  // empty: no address
    bool ipx = false;
};

TabDeviceAddress FindTabDeviceAddress(const char *printerName);

}  // namespace mfptabprint
