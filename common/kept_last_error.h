// Puts the caller's last error back when it goes out of scope, for entry points that leave the
// last error alone while the dialogs and windows they run set and clear it on the way.
#pragma once

#include "mfpwin/kernel.h"
#include "mfpwin/types.h"

namespace mfpcommon {

class KeptLastError {
public:
    KeptLastError() noexcept : saved_(GetLastError()) {}
    ~KeptLastError() { SetLastError(saved_); }
    KeptLastError(const KeptLastError &) = delete;
    KeptLastError &operator=(const KeptLastError &) = delete;

private:
    DWORD saved_;
};

}  // namespace mfpcommon
