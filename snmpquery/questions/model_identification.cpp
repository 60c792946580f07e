// GetMFPModel and AbvPrinterCheck: what kind of device stands behind a printer, from its
// sysObjectID and, for the features, up to five objects of the maker's private MIB.
#include <cstring>
#include <string>

#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"

using mfpaddress::VendorOid;
using namespace mfpquery;

namespace {

bool ContainsAny(const char *value, std::initializer_list<const char *> families)
{
    for (const char *family : families)
        if (std::strstr(value, VendorOid(family).c_str()) != nullptr) return true;
    return false;
}

// The printable sysObjectID of the device, or false when it could not be asked.
bool AskSysObjectId(DeviceQuery &query, char (&value)[255])
{
    if (query.Get(kSysObjectId) != 0) return false;
    query.ReadPrintable(value, sizeof value);
    return true;
}

enum class FeatureGroup {
    SingleObject,       // feature F from one object, M always on
    TwoFeature,         // F and M each gated by their own objects
    TwoFeatureAlwaysM,  // as TwoFeature, and M is asked even when F is off
    Unknown,
};

FeatureGroup GroupOf(const char *sysObjectId)
{
    if (ContainsAny(sysObjectId, {"2.3.14"})) return FeatureGroup::SingleObject;
    if (ContainsAny(sysObjectId, {"2.3.15", "2.3.19", "2.3.16", "2.3.20"})) return FeatureGroup::TwoFeature;
    if (ContainsAny(sysObjectId, {"2.3.17"})) return FeatureGroup::TwoFeatureAlwaysM;
    if (ContainsAny(sysObjectId, {"2.3.18", "2.3.32", "2.3.22", "2.3.28", "2.3.29"})) return FeatureGroup::SingleObject;
    if (ContainsAny(sysObjectId, {"2.3.26", "2.3.27", "2.3.25", "2.3.33", "2.3.34"})) return FeatureGroup::TwoFeature;
    return FeatureGroup::Unknown;
}

// One feature object read as an integer; nothing when the request failed. A value that is not
// an integer reads as 0.
struct FeatureAnswer {
    bool answered;
    int value;
};

FeatureAnswer AskFeature(DeviceQuery &query, long column)
{
    const std::string oid = mfpaddress::IndexedOid(VendorOid("2.3.50.1.2.4.1"), {column, 1, 1});
    if (query.Get(oid.c_str()) != 0) return {false, 0};
    int value = 0;
    query.ReadInt(value);
    return {true, value};
}

// F from object 11: on when it is 3, and when it cannot be read.
bool FeatureF(DeviceQuery &query)
{
    const FeatureAnswer answer = AskFeature(query, 11);
    return !answer.answered || answer.value == 3;
}

// M from object 12 (on when 3 or unreadable), else from object 34 (on when above 0 or unreadable).
bool FeatureM(DeviceQuery &query)
{
    const FeatureAnswer answer = AskFeature(query, 12);
    if (!answer.answered || answer.value == 3) return true;
    const FeatureAnswer fallback = AskFeature(query, 34);
    return !fallback.answered || fallback.value > 0;
}

struct Features {
    bool f = true;
    bool m = true;
};

Features AskTwoFeatures(DeviceQuery &query, bool alwaysAskM)
{
    Features features;
    bool askFLater = false;
    const FeatureAnswer gate = AskFeature(query, 30);
    if (gate.answered && gate.value == 3) {
        askFLater = true;
    } else if (gate.answered) {
        const FeatureAnswer count = AskFeature(query, 33);
        if (count.answered && count.value > 0) {
            askFLater = true;
        } else if (count.answered) {
            features.f = false;
            features.m = false;
        }
    }
    if (askFLater || alwaysAskM) features.m = FeatureM(query);
    if (askFLater) features.f = FeatureF(query);
    return features;
}

Features AskFeatures(DeviceQuery &query)
{
    char sysObjectId[255];
    if (!AskSysObjectId(query, sysObjectId)) return {};
    switch (GroupOf(sysObjectId)) {
    case FeatureGroup::SingleObject: return {FeatureF(query), true};
    case FeatureGroup::TwoFeature: return AskTwoFeatures(query, false);
    case FeatureGroup::TwoFeatureAlwaysM: return AskTwoFeatures(query, true);
    case FeatureGroup::Unknown: return {};
    }
    return {};
}

}  // namespace

MIRVALE_API int GetMFPModel(char *printerName, char *brandCode, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::GetMFPModel));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status != QueryStatus::Ready) return WithQueryOpenError(query, status, 0);
        char sysObjectId[255];
        if (!AskSysObjectId(query, sysObjectId)) return WithDeviceReadError(query, 0);
        return WithDeviceReadError(query, ContainsAny(sysObjectId, {"2.3.14", "2.3.15", "2.3.16"}) ? 1 : 0);
    });
}

MIRVALE_API void AbvPrinterCheck(char *printerName, char *brandCode, char *featureCode, HANDLE printer)
{
    // A failure inside the question leaves the answer of a device that cannot be asked.
    Features features;
    DWORD error = ERROR_SUCCESS;
    bool asked = false;  // false when an exception ended the question; it set its own last error
    mfpcommon::CallAtBoundary([&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        DeviceQuery query(QuestionOptions(QueryQuestion::AbvPrinterCheck));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status == QueryStatus::Ready) {
            features = AskFeatures(query);
            error = mfpaddress::DeviceReadError(query.FirstFailure());
        } else {
            error = QueryOpenError(query, status);
        }
        asked = true;
    });
    if (featureCode != nullptr) {
        const char code[5] = {'f', features.f ? 't' : 'f', 'm', features.m ? 't' : 'f', '\0'};
        std::memcpy(featureCode, code, sizeof code);
    }
    if (asked) SetLastError(error);
}
