// Default handling of window messages: the window's text and font, closing.
#include <algorithm>
#include <cstring>

#include "user/front_end.h"
#include "user/truncated_text_out.h"
#include "user/window_table.h"
#include "common/c_boundary.h"
#include "common/bounded_copy.h"

using namespace mfpwin::user;

namespace mfpwin::user {

LRESULT CopyTextTruncated(const std::string &text, WPARAM maxCount, LPSTR buffer)
{
    // A null buffer copies nothing and answers 0. Otherwise the answer is the length
    // CopyTextBounded reports for what it wrote within maxCount.
    if (buffer == nullptr) return 0;
    return static_cast<LRESULT>(mfpcommon::CopyTextBounded(buffer, maxCount, text).length);
}

}  // namespace mfpwin::user

MFPAPI LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message runs inside CallAtBoundary with 0 as its fallback. A handle with no window
    // record also answers 0 for every message.
    return mfpcommon::CallAtBoundary<LRESULT>(0, [&]() -> LRESULT {
        std::shared_ptr<Window> record = FindWindowRecord(window);
        if (!record) return 0;
        switch (message) {
        case WM_NCCREATE: {
            auto *create = reinterpret_cast<const CREATESTRUCTA *>(lParam);
            // An integer resource name is not text, so it is not stored as the window's text.
            // Creation still goes ahead with TRUE.
            if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
                std::lock_guard lock(WindowTableMutex());
                record->text = create->lpszName;
            }
            return TRUE;
        }
        case WM_SETTEXT: {
            {
                std::lock_guard lock(WindowTableMutex());
                // A zero lParam clears the text instead of reading through a null pointer.
                record->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            }
            // The locked scope has already closed, so the front end is told of the change without
            // the window table mutex held.
            CurrentFrontEnd().WindowChanged(window);
            return TRUE;
        }
        case WM_GETTEXT: {
            std::lock_guard lock(WindowTableMutex());
            return CopyTextTruncated(record->text, wParam, reinterpret_cast<LPSTR>(lParam));
        }
        case WM_GETTEXTLENGTH: {
            std::lock_guard lock(WindowTableMutex());
            // The length in bytes, not counting a terminator, read under the same mutex that
            // guards the writers.
            return static_cast<LRESULT>(record->text.size());
        }
        case WM_SETFONT: {
            std::lock_guard lock(WindowTableMutex());
            record->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        }
        case WM_GETFONT: {
            std::lock_guard lock(WindowTableMutex());
            return reinterpret_cast<LRESULT>(record->font);
        }
        // Plain windows are destroyed on close, while DefDlgProcA answers WM_CLOSE with Cancel
        // instead.
        case WM_CLOSE: DestroyWindow(window); return 0;
        default: return 0;
        }
    });
}

MFPAPI LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null procedure answers 0 instead of being called.
    return mfpcommon::CallAtBoundary<LRESULT>(
        0, [&]() -> LRESULT { return procedure ? procedure(window, message, wParam, lParam) : 0; });
}
