// CreateEventA, OpenEventA, SetEvent, ResetEvent.
#include "kernel/event_object.h"
#include "kernel/named_events.h"
#include "common/c_boundary.h"

MFPAPI HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE {
        // A null or empty name makes a private event that no other caller can open.
        if (!name || !*name) {
            HANDLE handle = mfpwin::InsertHandle(mfpwin::EventObject::CreateUnnamed(manualReset, initialState));
            // The last error is set on success too, so a caller checking for ERROR_ALREADY_EXISTS
            // sees no stale value.
            SetLastError(ERROR_SUCCESS);
            return handle;
        }
        mfpwin::NamedEventResult result = mfpwin::CreateNamedEvent(name, manualReset, initialState);
        if (!result.event) {
            SetLastError(result.error);
            return nullptr;
        }
        HANDLE handle = mfpwin::InsertHandle(result.event);
        // Opening an existing name still returns a handle, with ERROR_ALREADY_EXISTS telling the
        // caller it was shared.
        SetLastError(result.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return handle;
    });
}

MFPAPI HANDLE OpenEventA(DWORD, BOOL, LPCSTR name)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE {
        if (!name) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        mfpwin::NamedEventResult result = mfpwin::OpenNamedEvent(name);
        if (!result.event) {
            SetLastError(result.error);
            return nullptr;
        }
        // Access and inheritance arguments are ignored.
        return mfpwin::InsertHandle(result.event);
    });
}

MFPAPI BOOL SetEvent(HANDLE event)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // An unknown handle, or one of another kind, gives null and FALSE, with no error set here.
        auto object = mfpwin::LookupHandleAs<mfpwin::EventObject>(event);
        if (!object) return FALSE;
        object->Set();
        return TRUE;
    });
}

MFPAPI BOOL ResetEvent(HANDLE event)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        auto object = mfpwin::LookupHandleAs<mfpwin::EventObject>(event);
        if (!object) return FALSE;
        object->Reset();
        return TRUE;
    });
}
