// IsValidDeptCodeQnt: whether the device knows a department code, letting the user enter
// another one in the department-code dialog while it does not.
#include <cstdio>
#include <cstring>
#include <string>

#include "address/ipx_mode.h"
#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"

using namespace mfpquery;

namespace {

constexpr int kKnown = 1;
constexpr int kCancelled = 0;
constexpr int kRequestFailed = 2;
constexpr int kUnresolved = -1;
constexpr int kNotRegistered = -1;

// The object of one code is built in a buffer of this size.
constexpr size_t kObjectSize = 255;

// The code's object: the column's identifier, ".", and the code as the caller's buffer holds it.
// False when it does not fit the buffer: such a code is never sent (a cut identifier would name
// another code's object).
bool CodeObject(const char *code, char (&object)[kObjectSize])
{
    const std::string column = mfpaddress::VendorOid("2.3.50.1.3.21.4.1.2.1");
    const int length = std::snprintf(object, sizeof object, "%s.%s", column.c_str(), code);
    return length > 0 && static_cast<size_t>(length) < sizeof object;
}

// Whether the code can name a row of the device's code table: ASCII digits whose value fits a
// sub-identifier. The empty code keeps its own rule (a failed request counts as "not
// registered").
bool IsCodeNumber(const char *code)
{
    unsigned long long value = 0;
    for (const char *digit = code; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        value = value * 10 + static_cast<unsigned>(*digit - '0');
        if (value > 0xFFFFFFFFull) return false;
    }
    return true;
}

int Check(char *printerName, char *brandCode, char *code, HANDLE printer)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    DeviceQuery query(QuestionOptions(QueryQuestion::IsValidDeptCodeQnt));
    const QueryStatus status = query.Open(printerName, brandCode, printer);
    if (status != QueryStatus::Ready) return WithQueryOpenError(query, status, kUnresolved);

    // Measured once: an empty code turns failed requests into "not registered" for every later
    // code too.
    const size_t initialLength = strnlen(code, kObjectSize);
    int value = kNotRegistered;
    for (;;) {
        char object[kObjectSize] = {};
        DWORD readError = ERROR_SUCCESS;
        if (!IsCodeNumber(code)) {
            // No device knows a code that is no number; nothing is sent for it (its object would
            // be no object identifier, or another code's).
            readError = ERROR_INVALID_PARAMETER;
        } else if (CodeObject(code, object)) {
            // With an empty initial code a failed IPX request is not tried again over UDP.
            const bool ipxOnly = mfpaddress::IpxModeFlag() == 1 && initialLength == 0;
            const int requestStatus =
                query.Get(object, ipxOnly ? SendPolicy::ModeTransportOnly : SendPolicy::IpxThenUdp);
            if (requestStatus != SNMP_CLASS_SUCCESS && initialLength != 0) {
                ShowConnectionFailure();
                SetLastError(mfpaddress::DeviceReadError(requestStatus));
                return kRequestFailed;
            }
            query.ReadInt(value);
            readError = mfpaddress::DeviceReadError(requestStatus);
        }
        SetLastError(readError);
        if (value != kNotRegistered) return kKnown;
        const DWORD lastError = GetLastError();
        if (ValidateDepartmentCode(code) != 1) {
            SetLastError(lastError);
            return kCancelled;
        }
    }
}

}  // namespace

MIRVALE_API int IsValidDeptCodeQnt(char *printerName, char *brandCode, char *code, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(kUnresolved, [&] {
        if (code == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return kUnresolved;
        }
        return Check(printerName, brandCode, code, printer);
    });
}
