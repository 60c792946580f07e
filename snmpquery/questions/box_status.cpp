// Whether box access needs a password: the box-access row for no password (does it open box 0?)
// and the device setting 9983. Failures read as "needs one" (1).
#include <cstring>

#include "address/ipx_mode.h"
#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/box_access.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"

using namespace mfpquery;

namespace {

constexpr int kOpen = 0;
constexpr int kNeedsPassword = 1;

// The answer's octets (at most 32) into a zero-filled buffer; a failed request leaves it zero.
// Returns the request's status, SNMP_CLASS_INVALID for an answer that is no octet string (a
// NULL or an object identifier answers nothing, as a failed request).
int ReadOctets(const DeviceQuery &query, int status, unsigned char (&buffer)[kBoxAccessBitmapSize])
{
    std::memset(buffer, 0, sizeof buffer);
    if (status != SNMP_CLASS_SUCCESS) return status;
    unsigned long length = 0;
    if (query.ReadOctets(buffer, length, sizeof buffer) == SNMP_CLASS_SUCCESS) return status;
    std::memset(buffer, 0, sizeof buffer);
    return SNMP_CLASS_INVALID;
}

}  // namespace

MIRVALE_API int GetBoxStatusEx(char *printerName, char *brandCode, HANDLE printer, int *unreachableLatch)
{
    return mfpcommon::CallAtBoundary(kNeedsPassword, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::GetBoxStatusEx));
        const QueryStatus status = query.Open(printerName, brandCode, printer, unreachableLatch);
        if (status != QueryStatus::Ready) {
            SetLastError(QueryOpenError(query, status));
            return kNeedsPassword;
        }
        // The access row goes over the transport of the IPX mode flag, the setting over UDP.
        unsigned char access[kBoxAccessBitmapSize];
        const int accessRequest = query.Get(BoxAccessRowOid(kNoPasswordRow).c_str(), SendPolicy::ModeTransportOnly);
        const int accessStatus = ReadOctets(query, accessRequest, access);
        unsigned char setting[kBoxAccessBitmapSize];
        const int settingStatus = ReadOctets(
            query, query.Get(mfpaddress::VendorOid("2.3.50.1.3.4.1.1.4.1.9983.0").c_str(), SendPolicy::UdpOnly),
            setting);

        const bool otherUsable = mfpaddress::IpxModeFlag() == 1 ? query.UdpUsable() : query.IpxUsable();
        if (accessRequest != SNMP_CLASS_SUCCESS && !otherUsable) {
            SetLastError(mfpaddress::DeviceReadError(accessRequest));
            return kNeedsPassword;
        }
        const int failed = accessStatus != SNMP_CLASS_SUCCESS ? accessStatus : settingStatus;
        SetLastError(mfpaddress::DeviceReadError(failed));
        if (!BoxIsOpened(access, sizeof access, 0)) return kOpen;
        return setting[0] == '1' && setting[1] == '\0' ? kOpen : kNeedsPassword;
    });
}

MIRVALE_API int GetBoxStatus(char *printerName, char *brandCode, HANDLE printer)
{
    return GetBoxStatusEx(printerName, brandCode, printer, nullptr);
}
