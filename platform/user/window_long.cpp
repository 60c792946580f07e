// Window longs: styles, procedure, instance, id, user data and the class's extra slots
// (a dialog's DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER).
#include "mfpwin/kernel.h"
#include "user/front_end.h"
#include "user/window_table.h"
#include "common/c_boundary.h"

using namespace mfpwin::user;

namespace {

// Maps an index to a stored slot: GWLP_USERDATA to userData, and a non-negative multiple of
// sizeof(LONG_PTR) to an extra slot. Example with 8-byte slots: index 16 gives slot 2; index 12,
// or 16 on a window with two slots, gives nullptr.
LONG_PTR *SlotOf(Window &window, int index)
{
    switch (index) {
    case GWL_STYLE: return nullptr;
    case GWLP_USERDATA: return &window.userData;
    default: break;
    }
    if (index < 0 || index % sizeof(LONG_PTR) != 0) return nullptr;
    size_t slot = index / sizeof(LONG_PTR);
    return slot < window.extra.size() ? &window.extra[slot] : nullptr;
}

// Reads or (with a value) replaces one long; returns the previous value.
LONG_PTR Access(HWND handle, int index, const LONG_PTR *value)
{
    std::shared_ptr<Window> window = FindWindowRecord(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    bool styleChanged = false;
    LONG_PTR previous = 0;
    {
        std::lock_guard lock(WindowTableMutex());
        // Writes convert the value to the field's own type, so storing into the int id or the
        // DWORD styles keeps only what that type holds.
        auto exchange = [&](auto &field) {
            previous = static_cast<LONG_PTR>(field);
            if (value) field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
        };
        switch (index) {
        case GWL_STYLE:
            exchange(window->style);
            // Only an actual write of a style counts as a change; reads never notify.
            styleChanged = value != nullptr;
            break;
        case GWL_EXSTYLE:
            exchange(window->exStyle);
            styleChanged = value != nullptr;
            break;
        case GWLP_ID: exchange(window->id); break;
        case GWLP_WNDPROC: {
            previous = reinterpret_cast<LONG_PTR>(window->procedure);
            if (value) window->procedure = reinterpret_cast<WNDPROC>(*value);
            break;
        }
        case GWLP_HINSTANCE: {
            previous = reinterpret_cast<LONG_PTR>(window->instance);
            if (value) window->instance = reinterpret_cast<HINSTANCE>(*value);
            break;
        }
        // The owner or parent can only be read here. A value passed with this index is ignored and
        // nothing changes.
        case GWLP_HWNDPARENT:
            previous = reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
            break;
        default: {
            LONG_PTR *slot = SlotOf(*window, index);
            // The last error is set inside the lock and 0 is returned, the same value a stored
            // zero would give.
            if (!slot) {
                SetLastError(ERROR_INVALID_INDEX);
                return 0;
            }
            exchange(*slot);
        }
        }
    }
    // Notified after the lock is released.
    if (styleChanged) CurrentFrontEnd().WindowChanged(handle);
    return previous;
}

}  // namespace

MFPAPI LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    return mfpcommon::CallAtBoundary<LONG_PTR>(0, [&]() -> LONG_PTR {
        // Clearing the last error first lets a caller tell a stored 0 from a failure.
        SetLastError(ERROR_SUCCESS);
        return Access(window, index, &value);
    });
}

MFPAPI LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    return mfpcommon::CallAtBoundary<LONG_PTR>(0, [&]() -> LONG_PTR {
        SetLastError(ERROR_SUCCESS);
        return Access(window, index, nullptr);
    });
}

// The LONG is widened for the write and the previous value is narrowed back to LONG on return.
MFPAPI LONG SetWindowLongA(HWND window, int index, LONG value)
{
    return mfpcommon::CallAtBoundary<LONG>(
        0, [&]() -> LONG { return static_cast<LONG>(SetWindowLongPtrA(window, index, value)); });
}

MFPAPI LONG GetWindowLongA(HWND window, int index)
{
    return mfpcommon::CallAtBoundary<LONG>(
        0, [&]() -> LONG { return static_cast<LONG>(GetWindowLongPtrA(window, index)); });
}
