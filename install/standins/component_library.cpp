// The stand-in of an in-process discovery component, built once as "QV1Disc.dll" and once as
// "qv1mi.dll" (STANDIN_NAME, STANDIN_CLASS): its registration entry records the call and the
// current directory, and registers the library's own path as the class's in-process server.
#include <cstring>

#include "install/discovery_classes.h"
#include "install/standins/standin_record.h"

namespace {

bool IsClass(REFCLSID clsid)
{
    return std::memcmp(&clsid, &mfpinstall::STANDIN_CLASS, sizeof clsid) == 0;
}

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

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer(void)
{
    char directory[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    mfpstandin::Record(std::string(STANDIN_NAME) + " DllRegisterServer in " + directory);
    if (mfpstandin::ShouldFail(STANDIN_NAME)) return E_FAIL;
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(MfpCurrentModule(), path, sizeof path);
    if (length == 0 || length >= sizeof path) return E_FAIL;
    return mfpstandin::RegisterServerKey(mfpinstall::STANDIN_CLASS, "InprocServer32", path);
}
