// The component object model: class registration in HKEY_CLASSES_ROOT\CLSID, creating objects
// of in-process servers (shared libraries exporting DllGetClassObject) and local servers
// (programs), the running-object table and reference-counted interfaces.
//
// Interfaces are C++ classes of pure virtual functions, as Windows' C++ view of them; every
// interface pointer handed out holds one reference that its receiver gives back with Release.
//
// Local servers: a program named by LocalServer32 is started with "-Embedding" appended to its
// command line and registers its class objects with CoRegisterClassObject. Each registered class
// is reached through a socket under <root>/.com/servers/. Objects of a local server cross to the
// client as proxies that carry IUnknown and IDispatch only: QueryInterface asks the server whether
// its object has the interface, and the last Release releases the server's object. A client waits
// at most MFP_COM_SERVER_START_WAIT milliseconds for a started server to register its class.
#pragma once

#include "guid.h"
#include "types.h"

typedef GUID IID;
typedef GUID CLSID;
typedef const GUID &REFGUID;
typedef const IID &REFIID;
typedef const CLSID &REFCLSID;
typedef WCHAR OLECHAR;
typedef OLECHAR *LPOLESTR;
typedef const OLECHAR *LPCOLESTR;
typedef LONG DISPID;

#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define MK_E_UNAVAILABLE ((HRESULT)0x800401E3L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define CO_E_DLLNOTFOUND ((HRESULT)0x800401F8L)
#define CO_E_ERRORINDLL ((HRESULT)0x800401F9L)
#define CO_E_OBJNOTREG ((HRESULT)0x800401FBL)
#define CO_E_SERVER_EXEC_FAILURE ((HRESULT)0x80080005L)
#define RPC_E_DISCONNECTED ((HRESULT)0x80010108L)
#define HRESULT_FROM_WIN32(x)                                                                                          \
    ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))

// Activation contexts. This system has no other machines: a remote server without a server name
// is the local machine, as on Windows, so CLSCTX_REMOTE_SERVER adds nothing to a request.
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

#define REGCLS_SINGLEUSE 0
#define REGCLS_MULTIPLEUSE 1

#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

// How long a client waits for a local server it started to register its class (milliseconds).
#define MFP_COM_SERVER_START_WAIT 10000u

#ifdef __cplusplus
extern "C++" {

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void **object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
typedef IUnknown *LPUNKNOWN;

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown *outer, REFIID iid, void **object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

// The automation interface. This system has no type libraries and no variant types, so the
// calls that take them are opaque here; objects answer what they can.
struct ITypeInfo;
struct tagDISPPARAMS;
struct tagVARIANT;
struct tagEXCEPINFO;
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT *count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo **typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID reserved, LPOLESTR *names, UINT count, LCID locale, DISPID *ids) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID reserved, LCID locale, WORD flags, tagDISPPARAMS *parameters,
                           tagVARIANT *result, tagEXCEPINFO *exception, UINT *argumentError) = 0;
};
}
#endif

MFP_EXTERN_C __attribute__((visibility("default"))) const IID IID_IUnknown;
MFP_EXTERN_C __attribute__((visibility("default"))) const IID IID_IClassFactory;
MFP_EXTERN_C __attribute__((visibility("default"))) const IID IID_IDispatch;
MFP_EXTERN_C __attribute__((visibility("default"))) const IID IID_NULL;

// The entry points a server library exports (C linkage):
//     HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object);
//     HRESULT DllRegisterServer(void);
//     HRESULT DllUnregisterServer(void);
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID, REFIID, void **);
typedef HRESULT (*LPFNREGISTERSERVER)(void);

// Initialisation is counted per thread: the first call returns S_OK, further calls S_FALSE, and
// each needs its CoUninitialize. Creating objects on a thread that never initialised fails with
// CO_E_NOTINITIALIZED. OleInitialize initialises the component layer and the linking layer.
MFPAPI HRESULT CoInitialize(LPVOID reserved);
MFPAPI HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
MFPAPI void CoUninitialize(void);
MFPAPI HRESULT OleInitialize(LPVOID reserved);
MFPAPI void OleUninitialize(void);

// The class object of a registered class, in the contexts asked: in-process first (the library
// of InprocServer32 is loaded and stays loaded), then local (the program of LocalServer32).
// REGDB_E_CLASSNOTREG when the class has no server of an asked kind, CO_E_DLLNOTFOUND when its
// library cannot be loaded, CO_E_ERRORINDLL when it has no DllGetClassObject,
// CO_E_SERVER_EXEC_FAILURE when its program cannot be started or does not register in time.
MFPAPI HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID serverInfo, REFIID iid, LPVOID *object);
// A new object of the class through its class object. The out pointer is NULL on failure.
MFPAPI HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID *object);

// A local server makes its class objects reachable by other processes; revoking ends that.
MFPAPI HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context, DWORD flags, LPDWORD cookie);
MFPAPI HRESULT CoRevokeClassObject(DWORD cookie);

// The running-object table of this process: an object registered as the active object of its
// class is handed out by GetActiveObject (with a reference) until it is revoked.
// MK_E_UNAVAILABLE when no object of the class is active.
MFPAPI HRESULT RegisterActiveObject(LPUNKNOWN object, REFCLSID clsid, DWORD flags, LPDWORD cookie);
MFPAPI HRESULT RevokeActiveObject(DWORD cookie, LPVOID reserved);
MFPAPI HRESULT GetActiveObject(REFCLSID clsid, LPVOID reserved, LPUNKNOWN *object);
// Puts an object into its running state. Objects of this system run from their creation, so this
// only checks the pointer (E_INVALIDARG for none).
MFPAPI HRESULT OleRun(LPUNKNOWN object);

// Class identifiers as registry text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
// StringFromGUIDA needs a buffer of 39 characters and returns the characters written with the
// terminator, 0 when the buffer is too small. CLSIDFromStringA accepts either case, braces
// required; CO_E_CLASSSTRING (0x800401F3) for anything else.
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)
MFPAPI int StringFromGUIDA(REFGUID guid, LPSTR text, int size);
MFPAPI HRESULT CLSIDFromStringA(LPCSTR text, CLSID *clsid);
