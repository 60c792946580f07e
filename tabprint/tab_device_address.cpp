/*
 * Finds the address the tab-stock query asks. A numeric host is used as it is. A host name is
 * resolved to a numeric address, and if that fails, the IPX device of that host name is tried,
 * then the discovery cache for the printer name. Results from the last two are marked as IPX.
 */
#include "tabprint/tab_device_address.h"

#include "address/address_text.h"
#include "address/ipx_device_lookup.h"
#include "address/numeric_host.h"
#include "address/printer_host.h"
#include "common/bounded_copy.h"

namespace mfptabprint {

TabDeviceAddress FindTabDeviceAddress(const char *printerName)
{
    char name[mfpaddress::kHostSize] = {};
    mfpcommon::CopyTextBounded(name, sizeof name, printerName != nullptr ? printerName : "");
    char host[mfpaddress::kHostSize] = {};
    const int found = mfpaddress::FindPrinterHost(name, host, nullptr);
    if (found == mfpaddress::kHostNumeric) return {host, false};
    // Any other lookup result, and a host name that none of the three steps below can place, gives
    // an empty address.
    if (found != mfpaddress::kHostName) return {};
    char numeric[260] = {};
    mfpaddress::ResolveToNumericHost(host, numeric);
    if (numeric[0] != '\0') return {numeric, false};
    char ipx[260] = {};
    if (mfpaddress::FindIpxDeviceByName(host, ipx) != 0 && ipx[0] != '\0') return {ipx, true};
    char cached[mfpaddress::kHostSize] = {};
    mfpaddress::ReadMachineDiscoveryCache(name, cached);
    if (cached[0] != '\0') return {cached, true};
    return {};
}

}  // namespace mfptabprint
