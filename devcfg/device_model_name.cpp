/*
 * Reads a printer's model-name text from its device: the printer record is resolved to an address,
 * a link is set up with a timeout and the SNMP community, and one vendor object is read.
 */
#include "devcfg/device_model_name.h"

#include "address/address_text.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/snmp_community.h"
#include "address/vendor_oid.h"
#include "devcfg/device_link_setup.h"

namespace mfpdevcfg {

namespace {

// 300 hundredths is 3 seconds.
constexpr unsigned long kTargetTimeout = 300;  // hundredths of a second, as the retrieval asks

}  // namespace

DWORD ReadPrinterModelName(const char *printerName, int brandCode, char (&name)[mfpaddress::kDeviceTextSize])
{
    mfpaddress::PrinterInUse printer;
    mfpaddress::PrinterRecord record = printer.ReadRecord(printerName);
    if (!record) return ERROR_INVALID_PRINTER_NAME;
    HANDLE handle = printer.Handle();
    char address[mfpaddress::kAddressSize] = {};
    const int resolved = mfpaddress::ResolveDeviceAddress(record.get(), address, brandCode, handle, 1, nullptr, 0);
    // The record is dropped once resolved; only the address and printer handle are used after
    // this.
    record.reset();
    // Stays ERROR_HOST_UNREACHABLE when resolution fails; otherwise it becomes ERROR_SUCCESS or
    // the link's last read error.
    DWORD error = ERROR_HOST_UNREACHABLE;
    if (resolved == 0) {
        mfpaddress::DeviceLink link;
        SetLinkTransport(link, address);
        link.target = CTarget(TargetAddress(address));
        link.target.set_timeout(kTargetTimeout);
        mfpaddress::ReadSnmpCommunity(link.target, handle);
        error = mfpaddress::ReadDeviceText(link, mfpaddress::VendorOid("2.3.50.1.2.4.1.3.1.1").c_str(), -1, -1, name)
                    ? ERROR_SUCCESS
                    : mfpaddress::LastReadError(link);
    }
    return error;
}

}  // namespace mfpdevcfg
