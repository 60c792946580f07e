// The worker's retrieval: from the printer to its device's address, then every option of the
// device into the caller's record, in a fixed order.
#include <cstddef>
#include <cstring>
#include <string>

#include "address/address_text.h"
#include "address/discovery_cache.h"
#include "address/port_kind.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/snmp_community.h"
#include "address/snmp_sessions.h"
#include "address/vendor_oid.h"
#include "address/windows_version.h"
#include "devcfg/device_link_setup.h"
#include "devcfg/model_table.h"
#include "devcfg/record_store.h"
#include "devcfg/retrieval.h"
#include "devcfg/value_maps.h"
#include "resources/tolsen/tolsen_ids.h"
#include "common/bounded_copy.h"

namespace mfpdevcfg {

namespace {

using mfpaddress::kAddressSize;

constexpr unsigned long kTargetTimeout = 300;  // hundredths of a second
constexpr int kResultUnconfirmed = 50;

// The printer's level-2 record and the handle the later steps use. On the Windows 9x family the
// record is read by name while the later steps keep the context's handle. A handle opened here
// is closed with the object.
class PrinterAccess {
public:
    explicit PrinterAccess(const RetrievalContext &context)
        : read_(mfpaddress::IsWindows9x() ? nullptr : context.printer)
    {
        record_ = read_.ReadRecord(context.printerName);
        handle_ = context.printer != nullptr || !record_ ? context.printer : read_.Handle();
    }

    const PRINTER_INFO_2A *Record() const { return record_.get(); }
    HANDLE Handle() const { return handle_; }

private:
    mfpaddress::PrinterInUse read_;
    mfpaddress::PrinterRecord record_;
    HANDLE handle_ = nullptr;
};

bool SessionsUsable(const mfpaddress::DeviceLink &link)
{
    mfpaddress::SocketScope sockets;
    mfpaddress::SessionPair sessions(link.ipv6 != 0);
    return sessions.UdpUsable() || sessions.IpxUsable();
}

bool UserWantsSearch(const RetrievalContext &context)
{
    char text[255] = {};
    char caption[255] = {};
    LoadStringA(context.resources, IDS_TOLSEN_SEARCH_QUESTION, text, sizeof text);
    LoadStringA(context.resources, IDS_TOLSEN_CAPTION, caption, sizeof caption);
    return MessageBoxA(nullptr, text, caption, MB_YESNO | MB_TOPMOST) == IDYES;
}

void SetPrinterText(HANDLE printer, const char *name, const char *text)
{
    SetPrinterDataA(printer, const_cast<char *>(name), REG_SZ, reinterpret_cast<BYTE *>(const_cast<char *>(text)),
                    static_cast<DWORD>(std::strlen(text) + 1));
}

// The address search after an unconfirmed address: the user is asked, the fax-discovery library
// looks for the device and leaves its address in the maker's discovery cache, and the printer
// keeps it as its discovered address. Fills address on success.
bool SearchAddress(RetrievalContext &context, const PrinterAccess &printer, int resolveResult,
                   char (&address)[kAddressSize])
{
    const char *port = printer.Record()->pPortName;
    if (resolveResult != kResultUnconfirmed || context.showDialog != 1 || port == nullptr || port[0] == '\0')
        return false;
    char numeric[kAddressSize] = {};
    if (mfpaddress::ClassifyNetworkPort(port, numeric) == mfpaddress::PortKind::ServerCheck) return false;
    if (!UserWantsSearch(context)) return false;
    if (!FindAddressByFaxDiscovery(context, printer.Handle(), context.printerName)) return false;
    char found[kAddressSize] = {};
    if (!mfpaddress::ReadDiscoveryCache(port, found, 0)) return false;
    std::memcpy(address, found, sizeof found);
    SetPrinterText(printer.Handle(), "Discovered IP", address);
    SetPrinterText(printer.Handle(), "Original Port", port);
    return true;
}

int Fail(RetrievalContext &context, DWORD reason)
{
    context.failure = reason;
    return 0;
}

}  // namespace

int RetrieveDeviceConfiguration(RetrievalContext &context)
{
    TOLSEN_DEVICE_CONFIG &record = *context.record;
    mfpaddress::DeviceLink &link = context.link;
    record.reachable = 1;
    PrinterAccess printer(context);
    if (printer.Record() == nullptr) return Fail(context, ERROR_INVALID_PRINTER_NAME);

    char address[kAddressSize] = {};
    const int resolveResult = mfpaddress::ResolveDeviceAddress(printer.Record(), address, record.modelCode,
                                                               printer.Handle(), 1, &context.unreachableLatch, 0);
    GenAddress target = TargetAddress(address);
    SetLinkTransport(link, address);
    if (!SessionsUsable(link)) return Fail(context, ERROR_NOT_SUPPORTED);

    if (resolveResult != 0) {
        if (!SearchAddress(context, printer, resolveResult, address))
            return Fail(context, resolveResult == kResultUnconfirmed && context.showDialog == 1
                                     ? ERROR_CANCELLED
                                     : ERROR_HOST_UNREACHABLE);
        target = TargetAddress(address);
        SetLinkTransport(link, address);
    }

    link.target = CTarget(target);
    link.target.set_timeout(kTargetTimeout);
    mfpaddress::ReadSnmpCommunity(link.target, printer.Handle());

    long probe = 0;
    if (!mfpaddress::ReadDeviceInteger(link, mfpaddress::VendorOid("2.3.50.1.3.7.1.1.2").c_str(), 1, 1, probe)) {
        record.reachable = 0;
        return Fail(context, mfpaddress::LastReadError(link));
    }

    // From here on the record takes the device's values; a device that answered the probe and
    // nothing else leaves none of them, which the result 1 alone would not tell.
    link.stored = 0;
    link.firstReadError = 0;
    SetSubModelCode(link, record);
    ReadTable20Code(link, record);
    ReadOutputOption(link, record);
    ReadPaperFeedOption(link, record);
    if (record.modelCode == 135) ReadExtraTrayKind(link, record);
    ReadDeviceSettings(link, record);

    const int32_t localePaper = LocaleDefaultPaperCode();
    for (size_t field :
         {offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind3), offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind4),
          offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind5And8), offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind6And9),
          offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind13), offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind15)})
        StoreField(record, field, localePaper);
    WalkTrayTable(link, record);
    if (record.paperSizeKind13 == 1) record.paperSizeKind13 = 2;
    context.failure = link.stored == 0 ? link.firstReadError : 0;
    return 1;
}

void CopyPrinterName(RetrievalContext &context, const TOLSEN_DEVICE_CONFIG &record)
{
    std::memset(context.printerName, 0, sizeof context.printerName);
    mfpcommon::CopyTextBounded(context.printerName, kPrinterNameCopySize, record.printerName);
}

}  // namespace mfpdevcfg
