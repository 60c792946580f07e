// GetIPAddressForAddrBk: the device's address for the driver's address book, found by the printer
// host lookup with the IPX and machine-wide fallbacks, written as exactly 15 bytes.
#include <cstring>
#include <memory>
#include <new>

#include "address/address_text.h"
#include "address/ipx_device_lookup.h"
#include "address/numeric_host.h"
#include "address/printer_host.h"
#include "address/snmp_sessions.h"
#include "common/c_boundary.h"
#include "mirvale.h"

namespace {

constexpr size_t kFieldSize = 15;
constexpr const char *kZeroAddress = "000.000.000.000";

// As strncpy with a count of 15: the text and zero bytes up to byte 15, unterminated when the
// text has 15 characters or more.
void WriteField(char *output, const char *text)
{
    const size_t length = strnlen(text, kFieldSize);
    std::memcpy(output, text, length);
    std::memset(output + length, 0, kFieldSize - length);
}

}  // namespace

MIRVALE_API int GetIPAddressForAddrBk(char *printerName, char *address)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (address == nullptr) return 0;
        WriteField(address, kZeroAddress);
        if (printerName == nullptr) return 1;

        char host[256] = {};
        const int found = mfpaddress::FindPrinterHost(printerName, host, nullptr);
        if (found == mfpaddress::kHostNotFound) return 1;
        if (found == mfpaddress::kHostNumeric) {
            if (host[0] != '\0') WriteField(address, host);
            return 1;
        }

        // A host name: its numeric address when a UDP session can be opened and it resolves.
        std::unique_ptr<char[]> numeric(new (std::nothrow) char[mfpaddress::kAddressSize]());
        if (!numeric) return 0;
        {
            mfpaddress::SocketScope sockets;
            int status = SNMP_CLASS_ERROR;
            Snmp udp(status, 0, mfpaddress::LooksLikeIPv6(host));
            if (status == SNMP_CLASS_SUCCESS) mfpaddress::ResolveToNumericHost(host, numeric.get());
        }
        WriteField(address, numeric.get());
        if (address[0] != '\0') return 1;

        char fallback[mfpaddress::kAddressSize] = {};
        if (mfpaddress::FindIpxDeviceByName(host, fallback) == 0)
            mfpaddress::ReadMachineDiscoveryCache(printerName, fallback);
        WriteField(address, fallback[0] == '\0' ? kZeroAddress : fallback);
        return 1;
    });
}
