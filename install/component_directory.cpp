#include "install/component_directory.h"

#include <vector>

#include "address/driver_files.h"

namespace mfpinstall {

namespace {

constexpr UINT kSystemDirectorySize = 260;
constexpr size_t kDriverFileSize = 261;

std::string SystemDirectory()
{
    char directory[kSystemDirectorySize + 1] = {};
    const UINT length = GetSystemDirectoryA(directory, sizeof directory);
    return length > 0 && length < sizeof directory ? std::string(directory, length) : std::string();
}

}  // namespace

DWORD DriverVersion(HANDLE printer)
{
    if (printer == nullptr) return 0;
    DWORD needed = 0;
    GetPrinterDriverA(printer, nullptr, 2, nullptr, 0, &needed);
    if (needed < sizeof(DRIVER_INFO_2A)) return 0;
    std::vector<BYTE> record(needed);
    if (!GetPrinterDriverA(printer, nullptr, 2, record.data(), needed, &needed)) return 0;
    return reinterpret_cast<const DRIVER_INFO_2A *>(record.data())->cVersion;
}

std::string ComponentDirectory(HANDLE printer)
{
    const DWORD version = DriverVersion(printer);
    if (version <= 1) return SystemDirectory() + "\\";
    if (version == 2) {
        const std::string directory = SystemDirectory() + "\\spool\\drivers\\w32x86\\2\\";
        // Fails harmlessly when the copy exists already.
        CopyFileA((directory + "MSVCP60_.DLL").c_str(), (directory + "MSVCP60.DLL").c_str(), TRUE);
        return directory;
    }
    if (version == 3) {
        char path[kDriverFileSize] = {};
        if (!mfpaddress::FindDriverFile(printer, "QV1Disc.dll", path, sizeof path)) return std::string();
        std::string directory(path);
        // Paths of this system may separate with "/" as well as "\".
        const size_t lastSeparator = directory.find_last_of("\\/");
        return lastSeparator == std::string::npos ? std::string() : directory.substr(0, lastSeparator + 1);
    }
    return SystemDirectory() + "\\spool\\drivers\\w32x86\\3\\";
}

}  // namespace mfpinstall
