// What the stand-ins of the maker's discovery components (and of regsvr32 and the command
// interpreter) share: the record of what they did, which the tests read, and the switches that
// make one of them fail or hang.
#pragma once

#include <atomic>
#include <string>

#include "mfpwin.h"

namespace mfpstandin {

// Appends one line to <root>/discovery-standins.log.
void Record(const std::string &line);

// Whether MFP_STANDIN_FAIL (or MFP_STANDIN_HANG) names the component: a comma-separated list of
// names such as "QV1Disc.dll,regsvr32".
bool ShouldFail(const char *component);
bool ShouldHang(const char *component);

// Writes the default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\<serverKind>.
HRESULT RegisterServerKey(REFCLSID clsid, const char *serverKind, const std::string &value);

// The objects of a component's classes: how many live now, how many were made.
struct ObjectCounts {
    std::atomic<int> live{0};
    std::atomic<int> created{0};
};

// A component's object: an automation object with nothing to call, counted in counts (when
// given).
IDispatch *NewObject(ObjectCounts *counts);

// A class object that makes NewObject objects.
IClassFactory *NewFactory(ObjectCounts *counts);

}  // namespace mfpstandin
