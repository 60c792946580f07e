// The policy flag questions: whether the device enforces department codes, user accounts or a
// confirmation dialog, and whether black-free mode and private-print password encryption are
// on. Every answer is compared as text, whole and without regard to case, with the one value
// that means "on".

#include <string>

#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"
#include "common/ascii_case.h"

using mfpaddress::VendorOid;
using namespace mfpquery;

namespace {

constexpr int kPolicyOn = 1;
constexpr int kPolicyOff = 0;
constexpr int kUnresolved = -1;

// Value of the last answer compared with the "on" text. A request that failed leaves no value,
// which never equals it.
bool AnswerIs(const DeviceQuery &query, const char *onText)
{
    char value[255];
    query.ReadPrintable(value, sizeof value);
    return mfpcommon::EqualsAsciiNoCase(value, onText);
}

// What a question that could not send its request returns, with the query's last error.
int FailureValue(const DeviceQuery &query, QueryStatus status)
{
    return WithQueryOpenError(query, status, status == QueryStatus::SessionsUnusable ? kPolicyOff : kUnresolved);
}

// One object on the transport of the IPX mode flag; its status does not matter.
int SingleObjectFlag(QueryQuestion question, const char *suffix, const char *onText, char *printerName, char *brandCode,
                     HANDLE printer)
{
    return mfpcommon::CallAtBoundary<int>(kUnresolved, [&]() -> int {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(question));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status != QueryStatus::Ready) return FailureValue(query, status);
        query.Get(VendorOid(suffix).c_str(), SendPolicy::ModeTransportOnly);
        return WithDeviceReadError(query, AnswerIs(query, onText) ? kPolicyOn : kPolicyOff);
    });
}

}  // namespace

MIRVALE_API int IsDeptCodeEnforced(char *printerName, char *brandCode, HANDLE printer)
{
    return mfpcommon::CallAtBoundary<int>(kUnresolved, [&]() -> int {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::IsDeptCodeEnforced));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status != QueryStatus::Ready) return FailureValue(query, status);
        // Each object is a gate for the next; the first goes over the mode transport only.
        query.Get(VendorOid("2.3.50.1.3.21.3.1.10.1.1").c_str(), SendPolicy::ModeTransportOnly);
        if (!AnswerIs(query, "3")) return WithDeviceReadError(query, kPolicyOff);
        if (query.Get(VendorOid("2.3.50.1.3.21.3.1.9.1.1").c_str()) != 0 || !AnswerIs(query, "3"))
            return WithDeviceReadError(query, kPolicyOff);
        if (query.Get(VendorOid("2.3.50.1.3.4.1.1.4.1.9124.0").c_str()) != 0)
            return WithDeviceReadError(query, kPolicyOff);
        return WithDeviceReadError(query, AnswerIs(query, "1") ? kPolicyOn : kPolicyOff);
    });
}

// Goes on without an address (the request then goes to an empty target) and reports a request
// that timed out as the layer's timeout status.
MIRVALE_API int IsUserAccountenforced(char *printerName, char *brandCode, HANDLE printer)
{
    return mfpcommon::CallAtBoundary<int>(kUnresolved, [&]() -> int {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::IsUserAccountenforced));
        const QueryStatus opened = query.Open(printerName, brandCode, printer);
        if (opened != QueryStatus::Ready) return WithQueryOpenError(query, opened, kPolicyOff);
        const int status = query.Get(VendorOid("2.3.50.1.3.21.7.1.2.1.1").c_str(), SendPolicy::ModeTransportOnly);
        const int result = AnswerIs(query, "3")           ? kPolicyOn
                           : status == SNMP_CLASS_TIMEOUT ? SNMP_CLASS_TIMEOUT
                                                          : kPolicyOff;
        // Without an address the request went to an empty target: no answer is the device's.
        SetLastError(query.PrinterReadError() != ERROR_SUCCESS ? QueryOpenError(query, QueryStatus::PrinterUnavailable)
                     : query.ResolveResult() != 0              ? ERROR_HOST_UNREACHABLE
                                                               : mfpaddress::DeviceReadError(query.FirstFailure()));
        return result;
    });
}

MIRVALE_API int IsConfirmDialogEnforced(char *printerName, char *brandCode, HANDLE printer)
{
    return SingleObjectFlag(QueryQuestion::IsConfirmDialogEnforced, "2.3.50.1.3.4.1.1.4.1.3847.0", "1", printerName,
                            brandCode, printer);
}

MIRVALE_API int IsBlackFreeModeEnabled(char *printerName, char *brandCode, HANDLE printer)
{
    return SingleObjectFlag(QueryQuestion::IsBlackFreeModeEnabled, "2.3.50.1.2.4.1.39.1.1", "3", printerName, brandCode,
                            printer);
}

MIRVALE_API int IsPrivPasswordEncryptEnabled(char *printerName, char *brandCode, HANDLE printer)
{
    return SingleObjectFlag(QueryQuestion::IsPrivPasswordEncryptEnabled, "2.3.50.1.2.4.1.49.1.1", "4", printerName,
                            brandCode, printer);
}
