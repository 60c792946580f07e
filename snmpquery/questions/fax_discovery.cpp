// PnpFaxLocalDiscovery: runs the maker's fax-discovery library, found among the printer driver's
// files, for the printer's port. The library and its data file are named by Mirvale's string
// table; the call is made even when the data file is not among the driver's files.
#include "address/driver_files.h"
#include "address/fax_discovery_library.h"
#include "address/loaded_module.h"
#include "address/printer_record.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "resources/mirvale/mirvale_ids.h"

namespace {

constexpr size_t kNameSize = 1024;
constexpr size_t kLibraryPathSize = 260;
constexpr size_t kDataPathSize = 1024;

}  // namespace

MIRVALE_API int PnpFaxLocalDiscovery(char *printerName, HANDLE printer)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        mfpaddress::PrinterInUse inUse(printer);  // a printer opened here by name is closed at the end
        const mfpaddress::PrinterRecord record = inUse.ReadRecord(printerName);
        if (!record) return 0;  // the read's own last error

        char libraryName[kNameSize] = {};
        ::LoadStringA(AfxGetResourceHandle(), IDS_FAX_DISCOVERY_LIBRARY, libraryName, sizeof libraryName);
        char libraryPath[kLibraryPathSize] = {};
        if (!mfpaddress::FindDriverFile(inUse.Handle(), libraryName, libraryPath, sizeof libraryPath)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
        const mfpaddress::LoadedModule library(libraryPath);
        if (library.Handle() == nullptr) return 0;  // the load's own last error
        const auto discover = reinterpret_cast<mfpaddress::DoNetworkDiscoveryFaxExProc>(
            GetProcAddress(library.Handle(), mfpaddress::kFaxDiscoveryExport));
        if (discover == nullptr) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return 0;
        }

        char dataName[kNameSize] = {};
        ::LoadStringA(AfxGetResourceHandle(), IDS_FAX_DISCOVERY_DATA_FILE, dataName, sizeof dataName);
        char dataPath[kDataPathSize] = {};
        if (!mfpaddress::FindDriverFile(inUse.Handle(), dataName, dataPath, sizeof dataPath)) dataPath[0] = '\0';
        char noPort[] = "";
        const int status =
            discover(dataPath, record->pPortName != nullptr ? record->pPortName : noPort, inUse.Handle());
        SetLastError(status == 0 ? ERROR_SUCCESS : ERROR_NOT_FOUND);
        return status == 0 ? 1 : 0;
    });
}
