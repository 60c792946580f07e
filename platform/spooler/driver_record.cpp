/*
 * Maps driver environments to their registry keys and to driver directories under the root. Each
 * driver record is read from and written to the values of one registry key per driver. The
 * kTextFields table ties each text member to its value name, so reading and writing walk the same
 * list and stay in step.
 */
#include "driver_record.h"

#include "mfpwin/registry.h"
#include "root.h"
#include "spooler_error.h"
#include "value_reader.h"
#include "common/ascii_case.h"

namespace mfpwin::spooler {

namespace {

constexpr const char *kEnvironmentsKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments";

// Each entry pairs an environment name, matched without regard to ASCII case, with the directory
// component used under spool/drivers.
const DriverEnvironment kEnvironments[] = {
    {"Windows x64", "x64"},
    {"Windows NT x86", "w32x86"},
};

// A member pointer lets a single loop read or write every text field of a record.
struct TextField {
    const char *valueName;
    std::string DriverRecord::*field;
};

constexpr TextField kTextFields[] = {
    {"Driver", &DriverRecord::driverFile},
    {"Data File", &DriverRecord::dataFile},
    {"Configuration File", &DriverRecord::configFile},
    {"Help File", &DriverRecord::helpFile},
    {"Monitor", &DriverRecord::monitor},
    {"Datatype", &DriverRecord::datatype},
};

}  // namespace

std::optional<DriverEnvironment> FindEnvironment(const char *name)
{
    // A null or empty name selects the default environment. For example, "windows x64" matches the
    // first entry.
    if (name == nullptr || *name == '\0') name = kDefaultEnvironment;
    for (const auto &environment : kEnvironments)
        if (mfpcommon::EqualsAsciiNoCase(environment.name, name)) return environment;
    return std::nullopt;
}

std::string DriverKeyPath(const DriverEnvironment &environment, const std::string &driver)
{
    // For example, driver "Foo" in "Windows x64" gives ...\\Environments\\Windows
    // x64\\Drivers\\Version-3\\Foo.
    return std::string(kEnvironmentsKey) + "\\" + environment.name + "\\Drivers\\Version-3\\" + driver;
}

std::string DriverDirectory(const DriverEnvironment &environment)
{
    // For example, x64 gives <root>/Windows/System32/spool/drivers/x64/3. Going through
    // RootDirectory also creates the root if it is missing.
    return (RootDirectory() / "Windows" / "System32" / "spool" / "drivers" / environment.directory / "3").string();
}

std::string DriverFilePath(const DriverEnvironment &environment, const std::string &file)
{
    // Empty names and names that already contain a separator are returned unchanged. A bare name
    // is joined to the directory, for example "a.dll" becomes <dir>/a.dll.
    if (file.empty() || file.find_first_of("/\\") != std::string::npos) return file;
    return DriverDirectory(environment) + "/" + file;
}

DWORD ReadDriverRecord(const DriverEnvironment &environment, const std::string &driver, DriverRecord &record)
{
    // All values at once: the record is one snapshot, never half of an update in progress.
    KeyValues key;
    // An empty driver name fails before the registry is touched.
    if (driver.empty()) return ERROR_UNKNOWN_PRINTER_DRIVER;
    if (LSTATUS status = registry::ReadKeyValues(HKEY_LOCAL_MACHINE, DriverKeyPath(environment, driver), key);
        status != ERROR_SUCCESS)
        return StoreErrorOr(status, ERROR_UNKNOWN_PRINTER_DRIVER);
    // The record is reset so that values missing from the key leave empty or zero fields, not
    // whatever the caller passed in.
    record = DriverRecord();
    record.name = driver;
    for (const auto &[valueName, field] : kTextFields)
        if (ReadText(key, valueName, record.*field) == ValueRead::WrongType) return ERROR_INVALID_DATA;
    if (ReadDword(key, "Version", record.version) == ValueRead::WrongType ||
        ReadMultiText(key, "Dependent Files", record.dependentFiles) == ValueRead::WrongType)
        return ERROR_INVALID_DATA;
    return ERROR_SUCCESS;
}

DWORD WriteDriverRecord(const DriverEnvironment &environment, const DriverRecord &record)
{
    RegKey key;
    if (LSTATUS status = RegKey::Create(HKEY_LOCAL_MACHINE, DriverKeyPath(environment, record.name), key);
        status != ERROR_SUCCESS)
        return status;
    // Stops at the first value that fails to write and returns its status.
    for (const auto &[valueName, field] : kTextFields)
        if (LSTATUS status = key.SetText(valueName, record.*field); status != ERROR_SUCCESS) return status;
    if (LSTATUS status = key.SetDword("Version", record.version); status != ERROR_SUCCESS) return status;
    // The dependent files are stored as a single multi-string value.
    return key.SetMultiText("Dependent Files", record.dependentFiles);
}

}  // namespace mfpwin::spooler
