// The maker's fax-discovery library as Tolsen's address search and Mirvale's PnpFaxLocalDiscovery
// call it: its file name among the driver's files and its one export. After success the device's
// address is in the maker's discovery cache under a value named by the port.
#pragma once

#include "mfpwin.h"

namespace mfpaddress {

inline constexpr const char *kFaxDiscoveryLibrary = "Fennor.dll";
inline constexpr const char *kFaxDiscoveryExport = "DoNetworkDiscoveryFaxEx";

// (discovery data file path, port name, printer handle) -> 0 on success.
using DoNetworkDiscoveryFaxExProc = int (*)(char *dataFilePath, char *portName, HANDLE printer);

}  // namespace mfpaddress
