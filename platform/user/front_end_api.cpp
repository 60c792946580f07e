// Exports that tell which front end shows the windows and where (for tests and tools).
#include <algorithm>
#include <string>

#include "mfpwin/automation.h"
#include "mfpwin/kernel.h"
#include "user/front_end.h"
#include "common/c_boundary.h"
#include "common/bounded_copy.h"

using namespace mfpwin::user;

// Names the front end that CurrentFrontEnd picks now, a choice made anew on each call.
MFPAPI LPCSTR MfpGetFrontEndName(void)
{
    return mfpcommon::CallAtBoundary<LPCSTR>("headless", [&]() -> LPCSTR { return CurrentFrontEnd().Name(); });
}

namespace {

// One of the front end's rectangles of a shown window: the window's, or its client area's.
BOOL ShownRectangle(HWND window, LPRECT rect, bool (FrontEnd::*read)(HWND, RECT &))
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (rect == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // read selects which of the front end's rectangles is filled, so the window and
        // client-area exports share these checks and error codes; a window that is not shown fails
        // with ERROR_NOT_FOUND.
        if (!(CurrentFrontEnd().*read)(window, *rect)) {
            SetLastError(ERROR_NOT_FOUND);
            return FALSE;
        }
        return TRUE;
    });
}

}  // namespace

MFPAPI BOOL MfpGetShownRect(HWND window, LPRECT rect) { return ShownRectangle(window, rect, &FrontEnd::ShownRect); }

MFPAPI BOOL MfpCaptureWindow(HWND window, LPCSTR pngPath)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (pngPath == nullptr || *pngPath == '\0') {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        RECT shown;
        // Checked first so that a window that is not shown reports ERROR_NOT_FOUND and
        // ERROR_WRITE_FAULT is left for a capture that fails; shown itself is not used.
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

MFPAPI BOOL MfpGetShownClientRect(HWND window, LPRECT rect)
{
    return ShownRectangle(window, rect, &FrontEnd::ShownClientRect);
}

MFPAPI int MfpGetShownText(HWND control, LPSTR text, int size)
{
    return mfpcommon::CallAtBoundary<int>(-1, [&]() -> int {
        if (!IsWindow(control)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return -1;
        }
        std::string shown;
        if (!CurrentFrontEnd().ShownText(control, shown)) {
            SetLastError(ERROR_NOT_FOUND);
            return -1;
        }
        // With a null buffer or a size of 0 or less, only the length is reported.
        if (text != nullptr && size > 0) mfpcommon::CopyTextBounded(text, static_cast<size_t>(size), shown);
        // Returns the full length of the shown text whatever size was given, so a caller can
        // compare it with size and ask again with more room.
        return static_cast<int>(shown.size());
    });
}
