// Printer drivers: the driver records of a printer, installing drivers, the driver directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "driver_record.h"
#include "kernel/file_copy.h"
#include "mfpwin/spooler.h"
#include "printer_handles.h"
#include "printer_record.h"
#include "private_files.h"
#include "spooler_error.h"
#include "string_packer.h"
#include "common/c_boundary.h"

using namespace mfpwin::spooler;

namespace {

// Pairs an environment with a driver record so that the packer handles one item per driver. Both
// pointers borrow objects that must outlive the packing.
struct DriverView {
    const DriverEnvironment *environment;
    const DriverRecord *record;
};

// Each string goes through the packer, and the structure keeps the pointer the packer returns.
// File names are first expanded to full paths in the environment's driver directory.
void FillInfo2(const DriverView &view, DRIVER_INFO_2A &info, StringPacker &packer)
{
    const auto &[environment, record] = view;
    info.cVersion = record->version;
    info.pName = packer.Put(record->name);
    info.pEnvironment = packer.Put(environment->name);
    info.pDriverPath = packer.Put(DriverFilePath(*environment, record->driverFile));
    info.pDataFile = packer.Put(DriverFilePath(*environment, record->dataFile));
    info.pConfigFile = packer.Put(DriverFilePath(*environment, record->configFile));
}

// Fills the shared fields through FillInfo2 with the same packer, so strings from both levels are
// placed by one packer.
void FillInfo3(const DriverView &view, DRIVER_INFO_3A &info, StringPacker &packer)
{
    const auto &[environment, record] = view;
    DRIVER_INFO_2A level2{};
    FillInfo2(view, level2, packer);
    info.cVersion = level2.cVersion;
    info.pName = level2.pName;
    info.pEnvironment = level2.pEnvironment;
    info.pDriverPath = level2.pDriverPath;
    info.pDataFile = level2.pDataFile;
    info.pConfigFile = level2.pConfigFile;
    info.pHelpFile = packer.Put(DriverFilePath(*environment, record->helpFile));
    std::vector<std::string> dependentPaths;
    for (const auto &file : record->dependentFiles) dependentPaths.push_back(DriverFilePath(*environment, file));
    // All dependent paths go in as one list through PutList rather than as separate strings.
    info.pDependentFiles = packer.PutList(dependentPaths);
    info.pMonitorName = packer.Put(record->monitor);
    info.pDefaultDataType = packer.Put(record->datatype);
}

// Null becomes an empty string.
std::string Text(LPCSTR text) { return text ? std::string(text) : std::string(); }

// A file given with a directory is copied into the driver directory; the record keeps its name.
DWORD InstallDriverFile(const DriverEnvironment &environment, const std::string &given, std::string &stored)
{
    // A bare name is stored as given and nothing is copied. A path stores only its last component
    // and copies the file, for example "C:\\drv\\a.dll" is stored as "a.dll". A path ending in a
    // separator leaves an empty name and is refused.
    stored = given;
    const size_t separator = given.find_last_of("/\\");
    if (separator == std::string::npos) return ERROR_SUCCESS;
    stored = given.substr(separator + 1);
    if (stored.empty()) return ERROR_INVALID_PARAMETER;
    const std::filesystem::path source(given);
    std::error_code error;
    // Only a regular file can be installed. A missing file or a directory reports file not found.
    if (!std::filesystem::is_regular_file(source, error)) return ERROR_FILE_NOT_FOUND;
    const std::filesystem::path directory(DriverDirectory(environment));
    mfpwin::CreatePrivateDirectories(directory);
    const std::filesystem::path target = directory / stored;
    // The copy is skipped when the source already is the target, for example a path given inside
    // the driver directory. When the target does not exist yet, equivalent reports false and the
    // copy goes ahead.
    if (std::filesystem::equivalent(source, target, error)) return ERROR_SUCCESS;
    // O_NONBLOCK keeps open from waiting if the path now names a FIFO. O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0) return ERROR_FILE_NOT_FOUND;
    struct stat status {};
    // If fstat fails, the copy gets mode 0600.
    if (fstat(from, &status) != 0) status.st_mode = 0600;
    // The copy is the user's alone; a program among the driver's files (a component server)
    // stays runnable.
    const bool copied = mfpwin::CopyFileContents(from, target.string(), false, status.st_mode);
    close(from);
    return copied ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// Copies the scalar fields, then installs the four named files in a fixed order, then the
// dependent files. The first failure returns its error, and files already copied stay where they
// are.
DWORD RecordFromInfo3(const DriverEnvironment &environment, const DRIVER_INFO_3A &info, DriverRecord &record)
{
    record.name = Text(info.pName);
    record.version = info.cVersion;
    record.monitor = Text(info.pMonitorName);
    record.datatype = Text(info.pDefaultDataType);
    const std::pair<LPCSTR, std::string *> files[] = {
        {info.pDriverPath, &record.driverFile},
        {info.pDataFile, &record.dataFile},
        {info.pConfigFile, &record.configFile},
        {info.pHelpFile, &record.helpFile},
    };
    for (const auto &[given, stored] : files)
        if (DWORD error = InstallDriverFile(environment, Text(given), *stored); error != ERROR_SUCCESS) return error;
    // The dependent files arrive as NUL-terminated names ended by an empty one. For example,
    // "a.dll\0b.dll\0\0" yields two entries, and a null pointer yields none.
    for (LPCSTR name = info.pDependentFiles; name && *name; name += std::strlen(name) + 1) {
        std::string stored;
        if (DWORD error = InstallDriverFile(environment, name, stored); error != ERROR_SUCCESS) return error;
        record.dependentFiles.push_back(stored);
    }
    return ERROR_SUCCESS;
}

}  // namespace

MFPAPI BOOL WINAPI GetPrinterDriverA(HANDLE hPrinter, LPSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                     LPDWORD pcbNeeded)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // An unknown handle fails before any of the other arguments are checked.
        const auto location = LookUpPrinterHandle(hPrinter);
        if (!location) return FALSE;
        if (pcbNeeded == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        if (Level != 2 && Level != 3) return FailWith(ERROR_INVALID_LEVEL);
        // A null or empty environment selects the default environment.
        const auto environment = FindEnvironment(pEnvironment);
        if (!environment) return FailWith(ERROR_INVALID_ENVIRONMENT);
        PrinterRecord printer;
        if (DWORD error = ReadPrinterRecord(*location, printer); error != ERROR_SUCCESS) return FailWith(error);
        DriverRecord driver;
        // The driver is read under the name stored in the printer's record. An empty name reports
        // an unknown driver.
        if (DWORD error = ReadDriverRecord(*environment, printer.driverName, driver); error != ERROR_SUCCESS)
            return FailWith(error);
        const std::vector<DriverView> views{{&*environment, &driver}};
        // Both levels pack the single view through PackRecords. The size it needs goes into
        // pcbNeeded.
        const DWORD error = Level == 2 ? PackRecords<DRIVER_INFO_2A>(views, FillInfo2, pDriverInfo, cbBuf, *pcbNeeded)
                                       : PackRecords<DRIVER_INFO_3A>(views, FillInfo3, pDriverInfo, cbBuf, *pcbNeeded);
        return SucceedOrFail(error);
    });
}

MFPAPI BOOL WINAPI AddPrinterDriverA(LPSTR pName, DWORD Level, LPBYTE pDriverInfo)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Only the local machine is served, so a non-empty server name is refused.
        if (pName != nullptr && *pName != '\0') return FailWith(ERROR_INVALID_NAME);
        if (Level != 3) return FailWith(ERROR_INVALID_LEVEL);
        if (pDriverInfo == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        const auto &info = *reinterpret_cast<const DRIVER_INFO_3A *>(pDriverInfo);
        const auto environment = FindEnvironment(info.pEnvironment);
        if (!environment) return FailWith(ERROR_INVALID_ENVIRONMENT);
        const std::string name = Text(info.pName);
        // The name becomes a registry key name. It must therefore be non-empty, fit the key-name
        // limit and contain no backslash, which would nest keys.
        if (name.empty() || name.size() > MFP_REG_MAX_KEY_NAME || name.find('\\') != std::string::npos)
            return FailWith(ERROR_INVALID_PARAMETER);
        if (info.pDriverPath == nullptr || *info.pDriverPath == '\0') return FailWith(ERROR_INVALID_PARAMETER);
        DriverRecord record;
        if (DWORD error = RecordFromInfo3(*environment, info, record); error != ERROR_SUCCESS) return FailWith(error);
        // Files are installed before the record is written, so a stored record names files that
        // have already been copied.
        return SucceedOrFail(WriteDriverRecord(*environment, record));
    });
}

MFPAPI BOOL WINAPI GetPrinterDriverDirectoryA(LPSTR pName, LPSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory,
                                              DWORD cbBuf, LPDWORD pcbNeeded)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // As with AddPrinterDriverA, only an empty or null server name is accepted.
        if (pName != nullptr && *pName != '\0') return FailWith(ERROR_INVALID_NAME);
        if (Level != 1) return FailWith(ERROR_INVALID_LEVEL);
        if (pcbNeeded == nullptr) return FailWith(ERROR_INVALID_PARAMETER);
        const auto environment = FindEnvironment(pEnvironment);
        if (!environment) return FailWith(ERROR_INVALID_ENVIRONMENT);
        const std::string directory = DriverDirectory(*environment);
        *pcbNeeded = static_cast<DWORD>(directory.size() + 1);
        // pcbNeeded is set even on failure, so callers can size their buffer and call again.
        if (pDriverDirectory == nullptr || cbBuf < *pcbNeeded) return FailWith(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(pDriverDirectory, directory.c_str(), *pcbNeeded);
        return TRUE;
    });
}
