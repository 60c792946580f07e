// GetHSPStatus and GetHSPStatusEx: whether the device's HSP setting is on, from one integer
// object. Every failure before the request counts as on; a request that brought no value, or a
// value of another type, reads as off with the failure as the last error.
#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"

using mfpaddress::VendorOid;
using namespace mfpquery;

namespace {

constexpr int kHspOn = 1;
constexpr int kHspOff = 0;

}  // namespace

MIRVALE_API int GetHSPStatusEx(char *printerName, char *brandCode, HANDLE printer, int *unreachableLatch)
{
    return mfpcommon::CallAtBoundary(kHspOn, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::GetHSPStatusEx));
        const QueryStatus status = query.Open(printerName, brandCode, printer, unreachableLatch);
        if (status != QueryStatus::Ready) return WithQueryOpenError(query, status, kHspOn);
        const std::string object = VendorOid("2.3.50.1.2.4.1.45.") + "1.1";
        if (query.Get(object.c_str(), SendPolicy::ModeTransportOnly) != SNMP_CLASS_SUCCESS)
            return WithDeviceReadError(query, kHspOff);
        // A value that is no integer answers nothing: off, as for a request that got no value.
        int value = 0;
        if (query.ReadInt(value) != SNMP_CLASS_SUCCESS) {
            SetLastError(ERROR_INVALID_DATA);
            return kHspOff;
        }
        return WithDeviceReadError(query, value != 0 ? kHspOn : kHspOff);
    });
}

MIRVALE_API int GetHSPStatus(char *printerName, char *brandCode, HANDLE printer)
{
    return GetHSPStatusEx(printerName, brandCode, printer, nullptr);
}
