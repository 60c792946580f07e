/*
 * Keeps the module state current on each thread, falling back to the main program's state.
 * AFX_MAINTAIN_STATE2 switches the state for one scope and puts back the one it replaced.
 * Resources and the application object are looked up through whatever state is current at the time
 * of the call.
 */
#include "afx_module.h"

#include "afx_app.h"

namespace {

// With hidden visibility every library linking mfpafx has its own copies of these.
thread_local AFX_MODULE_STATE *currentState = nullptr;

AFX_MODULE_STATE &MainProgramState()
{
    // GetModuleHandleA(nullptr) is the executable, which serves as both the module and the
    // resource source; no application is set.
    static AFX_MODULE_STATE state{GetModuleHandleA(nullptr), GetModuleHandleA(nullptr), nullptr};
    return state;
}

}  // namespace

AFX_MODULE_STATE *AfxGetStaticModuleState()
{
    static AFX_MODULE_STATE state{MfpCurrentModule(), MfpCurrentModule(), nullptr};
    return &state;
}

// A thread that has never switched sees the main program's state.
AFX_MODULE_STATE *AfxGetModuleState() { return currentState ? currentState : &MainProgramState(); }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->resourceInstance; }

CWinApp *AfxGetApp() { return AfxGetModuleState()->application; }

LPCSTR AfxGetAppName()
{
    CWinApp *application = AfxGetApp();
    return application && application->m_pszAppName ? application->m_pszAppName : "";
}

// The previous state is saved here and restored by the destructor, so nested switches unwind in
// reverse order.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE *state) : previous_(currentState) { currentState = state; }

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { currentState = previous_; }
