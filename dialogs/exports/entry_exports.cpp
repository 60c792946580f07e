// ValidateDepartmentCode, ValidateDIN and ValidateDIN1: the department-code and DIN dialogs
// for the driver, with Mirvale's module state current for the whole call.
#include <cstring>
#include <new>

#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "common/kept_last_error.h"
#include "dialogs/entry_dialogs.h"
#include "mirvale.h"

namespace {

constexpr size_t kDin1BufferSize = 256;

// The shared result for a null argument: 0 with ERROR_INVALID_PARAMETER set.
int InvalidParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

}  // namespace

MIRVALE_API int ValidateDepartmentCode(char *code)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        // Checked before the module state is switched or any dialog is made.
        if (code == nullptr) return InvalidParameter();
        const mfpcommon::KeptLastError callerError;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // Measured before the dialog runs, because the buffer's room is inferred from the text it
        // first held; an empty code still gets room for five digits.
        const size_t initialLength = strnlen(code, mfpdialogs::kMaxCallerCode);
        const auto entered = mfpdialogs::AskDepartmentCode(code);
        // On cancel or close the caller's buffer is left as it was.
        if (!entered) return 0;
        mfpdialogs::StoreDepartmentCode(code, initialLength, *entered);
        return 1;
    });
}

MIRVALE_API int ValidateDIN(char *din)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (din == nullptr) return InvalidParameter();
        const mfpcommon::KeptLastError callerError;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        const auto entered = mfpdialogs::AskDin(din);
        if (!entered) return 0;
        // Exactly five digits and the terminator; the header asks callers for 6 bytes.
        std::memcpy(din, entered->c_str(), entered->size() + 1);
        return 1;
    });
}

MIRVALE_API int ValidateDIN1(char **din)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (din == nullptr) return InvalidParameter();
        const mfpcommon::KeptLastError callerError;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // This form has no caller text, so the field starts empty.
        const auto entered = mfpdialogs::AskDin("");
        if (!entered) return 0;
        // Value-initialised, so every byte after the DIN is zero. The caller receives the buffer
        // through *din and gives it to ReleaseDIN1, which frees it with delete[].
        char *buffer = new char[kDin1BufferSize]();
        std::memcpy(buffer, entered->c_str(), entered->size() + 1);
        *din = buffer;
        return 1;
    });
}

MIRVALE_API void ReleaseDIN1(char *din)
{
    // A null pointer is harmless here, since delete[] on null does nothing.
    mfpcommon::CallAtBoundary([&] { delete[] din; });
}
