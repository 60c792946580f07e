// The address search through the maker's fax-discovery library, a file among the printer
// driver's files loaded for the one call.
#include "address/printer_record.h"
#include "address/windows_version.h"
#include "devcfg/driver_files.h"
#include "devcfg/fax_discovery.h"
#include "devcfg/loaded_module.h"
#include "devcfg/retrieval.h"

namespace mfpdevcfg {

int FindAddressByFaxDiscovery(RetrievalContext &context, HANDLE printer, const char *printerName)
{
    HANDLE readHandle = mfpaddress::IsWindows9x() ? nullptr : printer;
    const bool byName = readHandle == nullptr;
    mfpaddress::PrinterRecord record = mfpaddress::GetPrinterInfo2(printerName, &readHandle);
    if (!record) return 0;
    if (byName) mfpaddress::CloseOpenedPrinter(readHandle);

    char libraryPath[MAX_PATH + 1] = {};
    const int located =
        mfpaddress::IsWindows9x()
            ? FindDependentFile9x(record->pDriverName, kFaxDiscoveryLibrary, libraryPath, sizeof libraryPath)
            : FindDriverFile(printer, kFaxDiscoveryLibrary, libraryPath, sizeof libraryPath);
    if (!located) return 0;
    LoadedModule library(libraryPath);
    if (library.Handle() == nullptr) return 0;
    const auto discover =
        reinterpret_cast<DoNetworkDiscoveryFaxExProc>(GetProcAddress(library.Handle(), kFaxDiscoveryExport));
    if (discover == nullptr) return 0;

    char dataPath[MAX_PATH + 1] = {};
    if (context.discoveryDataFile == nullptr ||
        !FindDriverFile(printer, context.discoveryDataFile, dataPath, sizeof dataPath))
        return 0;
    return discover(dataPath, record->pPortName, printer) == 0 ? 1 : 0;
}

}  // namespace mfpdevcfg
