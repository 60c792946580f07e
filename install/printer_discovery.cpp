#include "install/printer_discovery.h"

#include "install/component_directory.h"
#include "install/discovery_classes.h"
#include "install/registration_steps.h"

namespace mfpinstall {

namespace {

// The running discovery automation object, else a new one in any context (without a remote
// server when that context is refused), put into its running state; its dispatch interface is
// taken and released. Every failure is left alone: the activation is a best effort.
void ActivateDiscoveryObject()
{
    IUnknown *unknown = nullptr;
    IDispatch *dispatch = nullptr;
    if (SUCCEEDED(GetActiveObject(kDiscoveryAutomationClass, nullptr, &unknown)) && unknown != nullptr) {
        void *asked = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(IID_IDispatch, &asked))) dispatch = static_cast<IDispatch *>(asked);
    } else {
        void *created = nullptr;
        HRESULT result = CoCreateInstance(kDiscoveryAutomationClass, nullptr, CLSCTX_SERVER, IID_IUnknown, &created);
        if (result == E_INVALIDARG)
            result = CoCreateInstance(kDiscoveryAutomationClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                      IID_IUnknown, &created);
        if (SUCCEEDED(result) && created != nullptr) {
            unknown = static_cast<IUnknown *>(created);
            OleRun(unknown);
            void *asked = nullptr;
            if (SUCCEEDED(unknown->QueryInterface(IID_IDispatch, &asked))) dispatch = static_cast<IDispatch *>(asked);
        }
    }
    if (dispatch != nullptr) dispatch->Release();
    if (unknown != nullptr) unknown->Release();
}

}  // namespace

void DiscoverPrinter(HANDLE printer)
{
    // The probes create objects, so the layer is initialised before them, not only for the
    // activation: on a thread that had not initialised it every probe would fail and every
    // component would be registered again on each call.
    OleInitialize(nullptr);
    std::string directory = ComponentDirectory(printer);
    if (!Probe(kDiscoveryLibraryClass, CLSCTX_INPROC_SERVER, IID_IUnknown)) RegisterLibrary(directory, "QV1Disc.dll");
    if (!Probe(kDiscoveryServerClass, CLSCTX_LOCAL_SERVER, IID_IUnknown))
        RunAndWait(directory + "QV1MISvr.exe /regserver");
    directory = ComponentDirectory(printer);
    if (!Probe(kMiLibraryClass, CLSCTX_INPROC_SERVER, IID_IUnknown))
        RunAndWait("regsvr32 /s " + directory + "qv1mi.dll");
    ActivateDiscoveryObject();
}

void RegisterComponents()
{
    RenameTabMaps();
    // Initialised for the probes only, and left as the caller had it.
    const HRESULT initialized = CoInitialize(nullptr);
    if (!Probe(kMiLibraryClass, CLSCTX_INPROC_SERVER, IID_IUnknown)) RunAndWait("regsvr32 QV1mi.dll /s");
    if (!Probe(kDiscoveryServerClass, CLSCTX_LOCAL_SERVER, IID_IUnknown)) RunAndWait("QV1MISVR.exe /regserver");
    if (SUCCEEDED(initialized)) CoUninitialize();
}

}  // namespace mfpinstall
