/*
 * Registers the one application object in the library's static module state when it is
 * constructed, and removes it on destruction if it is still the one registered. The exported
 * attach and detach use that registration: they make the module state current and run InitInstance
 * or ExitInstance. Both run inside CallAtBoundary, and attach gives it FALSE as its fallback
 * value. With no application object registered, attach accepts the load.
 */
#include "afx_app.h"

#include "common/c_boundary.h"

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName)
{
    AFX_MODULE_STATE *state = AfxGetStaticModuleState();
    state->application = this;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE *state = AfxGetStaticModuleState();
    // Cleared only when this object is the one registered, so another object's registration is not
    // removed.
    if (state->application == this) state->application = nullptr;
}

// The library's attach and detach (see module.h), defined beside the application object so
// that every library with an application gets them.
extern "C" __attribute__((visibility("default"))) BOOL MfpModuleAttach(HINSTANCE self)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        AFX_MODULE_STATE *state = AfxGetStaticModuleState();
        // Set before the state is made current and before InitInstance runs, so that both see this
        // library's instance handles.
        state->instance = state->resourceInstance = self;
        AFX_MANAGE_STATE(state);
        // With no application object, the load is accepted as it is.
        if (state->application == nullptr) return TRUE;
        return state->application->InitInstance();
    });
}

extern "C" __attribute__((visibility("default"))) void MfpModuleDetach(HINSTANCE)
{
    mfpcommon::CallAtBoundary([&] {
        AFX_MODULE_STATE *state = AfxGetStaticModuleState();
        AFX_MANAGE_STATE(state);
        if (state->application != nullptr) state->application->ExitInstance();
    });
}
