// CoGetClassObject and CoCreateInstance: the class's in-process server first, then its local
// server, as the caller's context allows.
#include "com/com_internal.h"
#include "common/c_boundary.h"
#include "mfpwin/kernel.h"
#include "mfpwin/module.h"

namespace {

using namespace mfpwin::com;

// Loads the library named by the registered path and asks its DllGetClassObject for the class
// object. A library that cannot be loaded gives CO_E_DLLNOTFOUND, and one without that export
// gives CO_E_ERRORINDLL.
HRESULT InprocClassObject(const std::string &libraryPath, REFCLSID clsid, REFIID iid, void **object)
{
    // The library stays loaded: its objects may outlive this call.
    HMODULE library = LoadLibraryA(libraryPath.c_str());
    if (library == nullptr) return CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(library, "DllGetClassObject"));
    if (getClassObject == nullptr) return CO_E_ERRORINDLL;
    return getClassObject(clsid, iid, object);
}

// Tries the in-process server before the local one. Once a kind of server is registered, its
// result is returned as is, so a registered library that fails to load does not fall back to a
// local server. CLSCTX_REMOTE_SERVER is served from the LocalServer32 entry.
HRESULT ClassObject(REFCLSID clsid, DWORD context, REFIID iid, void **object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!ThreadInitialized()) return CO_E_NOTINITIALIZED;
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)) == 0) return E_INVALIDARG;
    if (context & CLSCTX_INPROC_SERVER) {
        if (std::optional<std::string> library = RegisteredServer(clsid, "InprocServer32"))
            return InprocClassObject(*library, clsid, iid, object);
    }
    if (context & (CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)) {
        if (std::optional<std::string> commandLine = RegisteredServer(clsid, "LocalServer32"))
            return LocalClassObject(clsid, *commandLine, iid, object);
    }
    // Reached when neither allowed kind of server has a non-empty registration.
    return REGDB_E_CLASSNOTREG;
}

}  // namespace

MFPAPI HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID iid, LPVOID *object)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] { return ClassObject(clsid, context, iid, object); });
}

MFPAPI HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID *object)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        void *factoryPointer = nullptr;
        // The class object is always asked for IClassFactory, whatever the caller wants; the
        // wanted iid goes to CreateInstance.
        HRESULT result = ClassObject(clsid, context, IID_IClassFactory, &factoryPointer);
        if (FAILED(result)) return result;
        auto *factory = static_cast<IClassFactory *>(factoryPointer);
        result = factory->CreateInstance(outer, iid, object);
        factory->Release();
        // Cleared again so that a failing factory cannot leave a value in the caller's pointer.
        if (FAILED(result)) *object = nullptr;
        return result;
    });
}
