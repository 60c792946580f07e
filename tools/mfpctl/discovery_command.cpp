// mfpctl discovery: registers and starts the printer driver's discovery components
// (PnpPrinterDiscovery of libtolsen.so), then shows which of them can be created.
#include <iostream>

#include "address/printer_record.h"
#include "command.h"
#include "driver_library.h"
#include "install/discovery_classes.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

int RunDiscovery(const Arguments &arguments);

const CommandGroup kDiscoveryGroup{
    "discovery", "register and start the printer driver's discovery components",
    "usage: mfpctl discovery PRINTER [--json]\n"
    "\n"
    "Calls PnpPrinterDiscovery of libtolsen.so with the open printer: each discovery component\n"
    "next to the printer's driver that cannot yet be created is registered, and the discovery\n"
    "automation object is started. Then shows, per component, whether it can be created now.\n"
    "\n"
    "  --json  one JSON object: printer, components (name, registered)\n"
    "\n"
    "exit: 0 every component can be created, 1 printer not found, a component still cannot be\n"
    "     created, library not loadable, 2 wrong usage.\n",
    RunDiscovery};

MFPCTL_COMMAND_GROUP(kDiscoveryGroup);

// A discovery component: the file name shown for it, its class, and the context CoCreateInstance
// is asked to create it in.
struct Component {
    const char *name;
    const CLSID &clsid;
    DWORD context;
};
const Component kComponents[] = {
    {"QV1Disc.dll", mfpinstall::kDiscoveryLibraryClass, CLSCTX_INPROC_SERVER},
    {"QV1MISvr.exe", mfpinstall::kDiscoveryServerClass, CLSCTX_LOCAL_SERVER},
    {"qv1mi.dll", mfpinstall::kMiLibraryClass, CLSCTX_INPROC_SERVER},
};

// Asks COM for the component's class in the component's own context (in-process library or local
// server) and releases the object at once; success is what the listing calls registered.
bool CanCreate(const Component &component)
{
    void *object = nullptr;
    if (FAILED(CoCreateInstance(component.clsid, nullptr, component.context, IID_IUnknown, &object))) return false;
    static_cast<IUnknown *>(object)->Release();
    return true;
}

// The printer is opened only for the call to PnpPrinterDiscovery, which gets its handle, and is
// closed before COM is initialised for the checks.
int RunDiscovery(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 1) return UsageError(kDiscoveryGroup, "expected one printer name");
    std::string printerName = args[0];
    mfpaddress::PrinterInUse printer;
    if (!printer.Open(printerName.c_str())) return Failure("no printer " + printerName);
    DriverLibrary tolsen("libtolsen.so");
    auto discover = tolsen.Find<int (*)(char *, HANDLE)>("PnpPrinterDiscovery");
    if (discover == nullptr) return Failure("cannot call PnpPrinterDiscovery of " + tolsen.Path());
    // The export's return value is not looked at; the outcome is judged only by whether each
    // component can be created afterwards.
    discover(printerName.data(), printer.Handle());
    printer.Close();
    // COM stays initialised just for the CanCreate loop; the JSON text is finished after
    // CoUninitialize because it needs no COM.
    CoInitialize(nullptr);
    bool all = true;
    mfpjson::JsonWriter items;
    items.BeginObject().Member("printer", printerName).Key("components").BeginArray();
    for (const Component &component : kComponents) {
        const bool registered = CanCreate(component);
        // One component that cannot be created makes the command exit 1, though the remaining ones
        // are still listed.
        all = all && registered;
        if (json)
            items.BeginObject().Member("name", component.name).Member("registered", registered).EndObject();
        else
            std::cout << component.name << (registered ? "  registered" : "  not registered") << "\n";
    }
    CoUninitialize();
    if (json) std::cout << items.EndArray().EndObject().Text() << "\n";
    return all ? kExitOk : kExitFailure;
}

}  // namespace
