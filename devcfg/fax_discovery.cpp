// The address search through the maker's fax-discovery library, a file among the printer
// driver's files loaded for the one call.
#include "address/driver_files.h"
#include "address/fax_discovery_library.h"
#include "address/loaded_module.h"
#include "address/printer_record.h"
#include "address/windows_version.h"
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
            ? mfpaddress::FindDependentFile9x(record->pDriverName, mfpaddress::kFaxDiscoveryLibrary, libraryPath,
                                              sizeof libraryPath)
            : mfpaddress::FindDriverFile(printer, mfpaddress::kFaxDiscoveryLibrary, libraryPath, sizeof libraryPath);
    if (!located) return 0;
    mfpaddress::LoadedModule library(libraryPath);
    if (library.Handle() == nullptr) return 0;
    const auto discover = reinterpret_cast<mfpaddress::DoNetworkDiscoveryFaxExProc>(
        GetProcAddress(library.Handle(), mfpaddress::kFaxDiscoveryExport));
    if (discover == nullptr) return 0;

    char dataPath[MAX_PATH + 1] = {};
    if (context.discoveryDataFile == nullptr ||
        !mfpaddress::FindDriverFile(printer, context.discoveryDataFile, dataPath, sizeof dataPath))
        return 0;
    return discover(dataPath, record->pPortName, printer) == 0 ? 1 : 0;
}

}  // namespace mfpdevcfg
