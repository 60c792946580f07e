// Mirvale's address exports: the resolved device address of a printer, for the driver's user
// interface to show or pass on.
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/windows_version.h"
#include "common/c_boundary.h"
#include "mirvale.h"

using namespace mfpaddress;

namespace {

// The resolver's answer for the printer's record, straight into the caller's 260 bytes.
int ResolveInto(const PRINTER_INFO_2A *record, char *address, int brandCode, HANDLE printer)
{
    return ResolveDeviceAddress(record, address, brandCode, printer, 1, nullptr, 0) == 0 ? 1 : 0;
}

}  // namespace

MIRVALE_API int GetControllerAddress(HANDLE printer, int brandCode, char *address)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (address == nullptr || printer == nullptr) return 0;
        PrinterInUse read(printer);
        PrinterRecord record = read.ReadRecord(nullptr);
        if (!record) return 0;
        return ResolveInto(record.get(), address, brandCode, printer);
    });
}

MIRVALE_API int GetControllerAddressforFax(int brandCode, char *address, char *printerName, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (address == nullptr) return 0;
        PrinterInUse read(IsWindows9x() ? nullptr : printer);
        PrinterRecord record = read.ReadRecord(printerName);
        if (!record) return 0;
        return ResolveInto(record.get(), address, brandCode, read.Handle());
    });
}
