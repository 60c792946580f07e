// The stand-in of an in-process discovery component, built once as "QV1Disc.dll" and once as
// "qv1mi.dll" (STANDIN_NAME, STANDIN_CLASS): its registration entry records the call with the
// current directory the library was loaded in, and registers the library's own path as the
// class's in-process server.
#include <cstring>

#include "install/discovery_classes.h"
#include "install/standins/standin_record.h"

namespace {

char loadDirectory[MAX_PATH + 1];

bool IsClass(REFCLSID clsid) { return std::memcmp(&clsid, &mfpinstall::STANDIN_CLASS, sizeof clsid) == 0; }

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsClass(clsid)) return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory *factory = mfpstandin::NewFactory(nullptr);
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}

extern "C" __attribute__((visibility("default"))) BOOL MfpModuleAttach(HINSTANCE)
{
    GetCurrentDirectoryA(sizeof loadDirectory, loadDirectory);
    return TRUE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer(void)
{
    mfpstandin::Record(std::string(STANDIN_NAME) + " DllRegisterServer, loaded in " + loadDirectory);
    if (mfpstandin::ShouldFail(STANDIN_NAME)) return E_FAIL;
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(MfpCurrentModule(), path, sizeof path);
    if (length == 0 || length >= sizeof path) return E_FAIL;
    return mfpstandin::RegisterServerKey(mfpinstall::STANDIN_CLASS, "InprocServer32", path);
}
