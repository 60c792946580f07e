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
    // On the Windows 9x family no handle is given to the reader; elsewhere it reuses the caller's
    // printer handle.
    mfpaddress::PrinterInUse read(mfpaddress::IsWindows9x() ? nullptr : printer);
    mfpaddress::PrinterRecord record = read.ReadRecord(printerName);
    if (!record) return 0;
    read.Close();  // the later steps use the caller's handle

    char libraryPath[MAX_PATH + 1] = {};
    // On the 9x family the library is looked up among the dependent files of the record's driver,
    // elsewhere among the driver files of the printer handle.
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
    // Unless a data file is named and found among the driver files, the library is never called.
    if (context.discoveryDataFile == nullptr ||
        !mfpaddress::FindDriverFile(printer, context.discoveryDataFile, dataPath, sizeof dataPath))
        return 0;
    // The library reports success with 0. Its port argument is the record's port, the name
    // SearchAddress later reads the discovery cache by.
    return discover(dataPath, record->pPortName, printer) == 0 ? 1 : 0;
}

}  // namespace mfpdevcfg
