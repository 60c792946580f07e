// Scroll bar controls: range, position, page, disabled arrows, and the notifications a user's
// clicks send to the parent.
#include <algorithm>

#include "mfpwin/kernel.h"
#include "user/controls/control_procedures.h"
#include "user/controls/user_actions.h"
#include "user/window_table.h"
#include "common/c_boundary.h"

namespace mfpwin::user {
namespace {

// Per-control values. Every setter keeps position between minimum and HighestPosition, and
// trackPosition changes only when a user drags the thumb.
class ScrollBarState : public WindowState {
public:
    int minimum = 0;
    int maximum = 0;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    // Holds ESB_DISABLE_ bits, which ScrollBarUserScroll checks before sending anything.
    UINT disabledArrows = ESB_ENABLE_BOTH;
};

// The highest position the thumb can take: with a page, the page must fit below it.
int HighestPosition(const ScrollBarState &state)
{
    // With minimum 0, maximum 99 and page 10, the highest position is 90. With no page it is
    // maximum.
    int pageExtent = state.page > 0 ? static_cast<int>(state.page) - 1 : 0;
    // Never below minimum, so std::clamp always gets ordered bounds, even when the page exceeds
    // the range or maximum is below minimum.
    return std::max(state.minimum, state.maximum - pageExtent);
}

int Clamp(const ScrollBarState &state, int position)
{
    return std::clamp(position, state.minimum, HighestPosition(state));
}

int SetPosition(ScrollBarState &state, int position)
{
    int previous = state.position;
    // Returns the old position, which SBM_SETPOS passes back.
    state.position = Clamp(state, position);
    return previous;
}

int ApplyInfo(ScrollBarState &state, const SCROLLINFO &info)
{
    if (info.fMask & SIF_RANGE) {
        state.minimum = info.nMin;
        state.maximum = info.nMax;
    }
    // The range is applied first, so the page is capped by the new range: with 0 to 9, a page of
    // 50 becomes 10.
    if (info.fMask & SIF_PAGE)
        state.page = std::min<UINT>(info.nPage, static_cast<UINT>(state.maximum - state.minimum + 1));
    if (info.fMask & SIF_POS) state.position = info.nPos;
    // Clamped even without SIF_POS, since a new range or page may leave the old position out of
    // bounds. The resulting position is returned.
    state.position = Clamp(state, state.position);
    return state.position;
}

void FillInfo(const ScrollBarState &state, SCROLLINFO &info)
{
    // Only the fields named in fMask are written; the rest of the caller's structure is untouched.
    if (info.fMask & SIF_RANGE) {
        info.nMin = state.minimum;
        info.nMax = state.maximum;
    }
    if (info.fMask & SIF_PAGE) info.nPage = state.page;
    if (info.fMask & SIF_POS) info.nPos = state.position;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = state.trackPosition;
}

HWND ScrollControl(HWND window, int bar)
{
    // SB_CTL names the control itself.
    if (bar == SB_CTL) return window;
    // Only scroll bar controls exist; windows have no scroll bars of their own.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

}  // namespace

LRESULT CALLBACK ScrollBarProcedure(HWND scrollBar, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollBarState &state = EnsureStateOf<ScrollBarState>(scrollBar);
    switch (message) {
    // wParam carries the new position, and the previous one is returned.
    case SBM_SETPOS: return SetPosition(state, static_cast<int>(wParam));
    case SBM_GETPOS: return state.position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int previous = state.position;
        // The page is kept as it was, and the old position is returned.
        state.minimum = static_cast<int>(wParam);
        state.maximum = static_cast<int>(lParam);
        state.position = Clamp(state, state.position);
        return previous;
    }
    case SBM_GETRANGE:
        // Either pointer may be null and is then skipped.
        if (wParam) *reinterpret_cast<LPINT>(wParam) = state.minimum;
        if (lParam) *reinterpret_cast<LPINT>(lParam) = state.maximum;
        return 0;
    case SBM_ENABLE_ARROWS: {
        // Only the disable bits are kept. The result says whether they changed.
        UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        bool changed = arrows != state.disabledArrows;
        state.disabledArrows = arrows;
        return changed;
    }
    // wParam, the redraw flag, is ignored. A null structure returns 0.
    case SBM_SETSCROLLINFO: return lParam ? ApplyInfo(state, *reinterpret_cast<const SCROLLINFO *>(lParam)) : 0;
    case SBM_GETSCROLLINFO:
        if (!lParam) return FALSE;
        FillInfo(state, *reinterpret_cast<SCROLLINFO *>(lParam));
        return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProcA(scrollBar, message, wParam, lParam);
    }
}

bool ScrollBarUserScroll(HWND scrollBar, int code, int thumbPos)
{
    ScrollBarState *state = StateOf<ScrollBarState>(scrollBar);
    // With no state or a disabled control, nothing is sent.
    if (state == nullptr || !IsWindowEnabled(scrollBar)) return false;
    UINT disabled = state->disabledArrows;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (disabled & ESB_DISABLE_UP) return false;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (disabled & ESB_DISABLE_DOWN) return false;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb is refused only when both arrows are disabled. Its position is clamped, so
        // with 0 to 99 and page 10, a drag to 95 reports 90.
        if (disabled == ESB_DISABLE_BOTH) return false;
        thumbPos = Clamp(*state, thumbPos);
        break;
    default: return false;
    }
    // The position field is not changed here; only notifications go to the parent.
    HWND parent = GetParent(scrollBar);
    // SBS_VERT picks WM_VSCROLL. MAKEWPARAM keeps only the low 16 bits of the position.
    UINT message = (GetWindowLongA(scrollBar, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    auto send = [&](int sentCode, int position) {
        SendMessageA(parent, message, MAKEWPARAM(sentCode, position), reinterpret_cast<LPARAM>(scrollBar));
    };
    // A thumb action is reported as a track followed by a final position, both with the clamped
    // value. trackPosition keeps that value for SIF_TRACKPOS.
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        if (ScrollBarState *current = StateOf<ScrollBarState>(scrollBar)) current->trackPosition = thumbPos;
        send(SB_THUMBTRACK, thumbPos);
        send(SB_THUMBPOSITION, thumbPos);
    } else {
        send(code, 0);
    }
    // Every accepted action ends with SB_ENDSCROLL.
    send(SB_ENDSCROLL, 0);
    return true;
}

}  // namespace mfpwin::user

using namespace mfpwin::user;

// The redraw flag is ignored. Only SB_CTL works; other bars return 0 and set
// ERROR_INVALID_PARAMETER.
MFPAPI int SetScrollPos(HWND window, int bar, int pos, BOOL)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        HWND control = ScrollControl(window, bar);
        return control ? static_cast<int>(SendMessageA(control, SBM_SETPOS, pos, 0)) : 0;
    });
}

MFPAPI int GetScrollPos(HWND window, int bar)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        HWND control = ScrollControl(window, bar);
        return control ? static_cast<int>(SendMessageA(control, SBM_GETPOS, 0, 0)) : 0;
    });
}

MFPAPI BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND control = ScrollControl(window, bar);
        if (!control) return FALSE;
        // Returns TRUE for any SB_CTL call; the control's result is not checked.
        SendMessageA(control, SBM_SETRANGE, minPos, maxPos);
        return TRUE;
    });
}

MFPAPI BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND control = ScrollControl(window, bar);
        if (!control) return FALSE;
        SendMessageA(control, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return TRUE;
    });
}

MFPAPI int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        HWND control = ScrollControl(window, bar);
        // Returns the clamped position the control ends with.
        return control
                   ? static_cast<int>(SendMessageA(control, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)))
                   : 0;
    });
}

MFPAPI BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND control = ScrollControl(window, bar);
        return control ? static_cast<BOOL>(SendMessageA(control, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)))
                       : FALSE;
    });
}

MFPAPI BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        HWND control = ScrollControl(window, static_cast<int>(bar));
        // TRUE only when the disabled arrows actually changed.
        return control ? static_cast<BOOL>(SendMessageA(control, SBM_ENABLE_ARROWS, arrows, 0)) : FALSE;
    });
}
