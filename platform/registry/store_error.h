// Failure inside the registry store, carrying the error code the calling Reg* function returns;
// every Reg* entry point turns it into that code through mfpcommon::CallAtBoundaryForStatus.
#pragma once

#include <string>

#include "common/c_boundary.h"
#include "mfpwin/types.h"

namespace mfpwin::registry {

class StoreError : public mfpcommon::CodedError {
public:
    StoreError(LSTATUS status, const std::string &what) : mfpcommon::CodedError(static_cast<DWORD>(status), what) {}
    LSTATUS Status() const { return static_cast<LSTATUS>(Code()); }
};

}  // namespace mfpwin::registry
