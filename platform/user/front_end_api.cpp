// Exports that tell which front end shows the windows and where (for tests and tools).
#include "mfpwin/automation.h"
#include "mfpwin/kernel.h"
#include "user/front_end.h"
#include "common/c_boundary.h"

using namespace mfpwin::user;

MFPAPI LPCSTR MfpGetFrontEndName(void)
{
    return mfp::CallAtBoundary<LPCSTR>("headless", [&]() -> LPCSTR { return CurrentFrontEnd().Name(); });
}

MFPAPI BOOL MfpGetShownRect(HWND window, LPRECT rect)
{
    return mfp::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (rect == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (!CurrentFrontEnd().ShownRect(window, *rect)) {
            SetLastError(ERROR_NOT_FOUND);
            return FALSE;
        }
        return TRUE;
    });
}

MFPAPI BOOL MfpCaptureWindow(HWND window, LPCSTR pngPath)
{
    return mfp::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (pngPath == nullptr || *pngPath == '\0') {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        RECT shown;
        if (!CurrentFrontEnd().ShownRect(window, shown)) {
            SetLastError(ERROR_NOT_FOUND);
            return FALSE;
        }
        if (!CurrentFrontEnd().Capture(window, pngPath)) {
            SetLastError(ERROR_WRITE_FAULT);
            return FALSE;
        }
        return TRUE;
    });
}
