// CoInitialize and OleInitialize: each thread counts its own initialisations.
#include "com/com_internal.h"
#include "common/c_boundary.h"

namespace {

// A per-thread count only; the flags of CoInitializeEx are ignored.
thread_local int initializations = 0;

// The first call on a thread gives S_OK and nested calls give S_FALSE.
HRESULT Initialize() { return ++initializations == 1 ? S_OK : S_FALSE; }

void Uninitialize()
{
    // Extra uninitialise calls leave the count at zero.
    if (initializations > 0) --initializations;
}

}  // namespace

namespace mfpwin::com {

// True while a thread has more initialisations than uninitialisations.
bool ThreadInitialized() { return initializations > 0; }

}  // namespace mfpwin::com

MFPAPI HRESULT CoInitialize(LPVOID)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [] { return Initialize(); });
}

MFPAPI HRESULT CoInitializeEx(LPVOID, DWORD)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [] { return Initialize(); });
}

MFPAPI void CoUninitialize(void)
{
    mfpcommon::CallAtBoundary([] { Uninitialize(); });
}

MFPAPI HRESULT OleInitialize(LPVOID)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [] { return Initialize(); });
}

MFPAPI void OleUninitialize(void)
{
    mfpcommon::CallAtBoundary([] { Uninitialize(); });
}
