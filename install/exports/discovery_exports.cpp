// PnpPrinterDiscovery and RegisterObject: the discovery components' registration for the
// driver's installer and user interface.
#include "common/c_boundary.h"
#include "install/printer_discovery.h"
#include "tolsen.h"

int PnpPrinterDiscovery(char *printerName, HANDLE printer)
{
    (void)printerName;
    mfpcommon::CallAtBoundary([&] { mfpinstall::DiscoverPrinter(printer); });
    return 0;
}

void RegisterObject(HWND window, HINSTANCE instance, char *commandLine, int show)
{
    (void)window;
    (void)instance;
    (void)commandLine;
    (void)show;
    mfpcommon::CallAtBoundary([] { mfpinstall::RegisterComponents(); });
}
