/*
 * Writes the resolver tests' printers, connections, TCP/IP ports, WSD devices and discovery caches
 * straight into the registry keys Windows keeps them under. Printer data and driver installs go
 * through the spooler's own calls instead. Every registry helper creates its key, writes one value
 * and closes the key again, so helpers may be called in any order and repeated to overwrite a
 * value. Failures are reported as non-fatal expectations, so a broken fixture shows up without
 * ending the test. Resolve then reads the printer record by name and hands it, with the open
 * handle, to ResolveDeviceAddress.
 */
#include "printer_setup.h"

#include <gtest/gtest.h>

#include "address/discovery_cache.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/tcpip_port_key.h"

namespace addresstest {

static const std::string kPrinters = "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\";

// Creates the key, or opens it if it exists, with full access. On failure the path is reported and
// the returned key stays null.
static HKEY CreateKey(HKEY root, const std::string &path)
{
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    EXPECT_EQ(status, ERROR_SUCCESS) << path;
    return key;
}

// The stored size includes the terminator, as REG_SZ needs: "lprhost" is written as 8 bytes.
void SetText(HKEY root, const std::string &path, const char *name, const std::string &value)
{
    HKEY key = CreateKey(root, path);
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void SetDword(HKEY root, const std::string &path, const char *name, DWORD value)
{
    HKEY key = CreateKey(root, path);
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Calling this again for the same name overwrites Port and Attributes. The local-port tests rely
// on that to move one printer through many ports.
void AddLocalPrinter(const std::string &name, const std::string &port, DWORD attributes)
{
    SetText(HKEY_LOCAL_MACHINE, kPrinters + name, "Name", name);
    SetText(HKEY_LOCAL_MACHINE, kPrinters + name, "Port", port);
    SetText(HKEY_LOCAL_MACHINE, kPrinters + name, "Printer Driver", "VARNAK Lumora PCL");
    SetDword(HKEY_LOCAL_MACHINE, kPrinters + name, "Attributes", attributes);
}

// The key name is ",," followed by server, a comma and the share. For "srv" and "share" that gives
// key ",,srv,share", Server "\\srv", and the returned name "\\srv\share". The Attributes mark it
// as a network printer.
std::string AddConnection(const std::string &server, const std::string &share, const std::string &port)
{
    const std::string key = "Printers\\Connections\\,," + server + "," + share;
    SetText(HKEY_CURRENT_USER, key, "Server", "\\\\" + server);
    SetText(HKEY_CURRENT_USER, key, "Port", port);
    SetText(HKEY_CURRENT_USER, key, "Printer Driver", "VARNAK Lumora PCL");
    SetDword(HKEY_CURRENT_USER, key, "Attributes", kNetwork);
    return "\\\\" + server + "\\" + share;
}

// The printer is opened by name through the spooler, so it must already exist. ASSERT_TRUE in this
// void helper returns only from the helper, and the calling test goes on.
static void SetPrinterData(const std::string &printer, const char *valueName, DWORD type, const BYTE *data, DWORD size)
{
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterA(const_cast<char *>(printer.c_str()), &handle, nullptr)) << printer;
    EXPECT_EQ(SetPrinterDataA(handle, const_cast<char *>(valueName), type, const_cast<BYTE *>(data), size),
              static_cast<DWORD>(ERROR_SUCCESS));
    ClosePrinter(handle);
}

void SetPrinterText(const std::string &printer, const char *valueName, const std::string &text)
{
    SetPrinterData(printer, valueName, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

void SetPrinterDword(const std::string &printer, const char *valueName, DWORD value)
{
    SetPrinterData(printer, valueName, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
}

bool HasPrinterData(const std::string &printer, const char *valueName)
{
    HANDLE handle = nullptr;
    if (!OpenPrinterA(const_cast<char *>(printer.c_str()), &handle, nullptr)) return false;
    DWORD type = 0;
    DWORD needed = 0;
    // The call passes no buffer and size zero, so only the status counts. Any status other than
    // ERROR_FILE_NOT_FOUND, such as a request for more data, means the value exists. A printer
    // that cannot be opened reports false.
    const DWORD status = GetPrinterDataA(handle, const_cast<char *>(valueName), &type, nullptr, 0, &needed);
    ClosePrinter(handle);
    return status != ERROR_FILE_NOT_FOUND;
}

void AddTcpIpPort(const std::string &port, const std::string &ipAddress, const std::string &hostName)
{
    // The port key lies under the local TCP/IP ports path with the port name appended. Protocol is
    // always written as RAW.
    const std::string path = std::string(mfpaddress::kLocalTcpIpPorts) + port;
    SetText(HKEY_LOCAL_MACHINE, path, "Protocol", "RAW");
    // Empty texts are skipped so tests can build keys with only a HostName, or with neither
    // address.
    if (!ipAddress.empty()) SetText(HKEY_LOCAL_MACHINE, path, "IPAddress", ipAddress);
    if (!hostName.empty()) SetText(HKEY_LOCAL_MACHINE, path, "HostName", hostName);
}

void AddWsdDevice(const std::string &id, const std::string &friendlyName, const std::string &location)
{
    const std::string path = "SYSTEM\\CurrentControlSet\\Enum\\IPBusEnumRoot\\UMB\\" + id;
    SetText(HKEY_LOCAL_MACHINE, path, "FriendlyName", friendlyName);
    SetText(HKEY_LOCAL_MACHINE, path, "LocationInformation", location);
}

void AddDiscoveryEntry(int brandCode, const std::string &port, const std::string &address)
{
    // The port name becomes the value name under the brand's key from DiscoveryKeyPath. Writing
    // the same port again replaces the address.
    SetText(HKEY_CURRENT_USER, mfpaddress::DiscoveryKeyPath(brandCode), port.c_str(), address);
}

Resolution Resolve(const std::string &printer, int brandCode, int familyCheck, int *latch, int fresh)
{
    Resolution resolution;
    // The holder opens the printer by name and keeps the handle open until Resolve returns, so the
    // handle passed to ResolveDeviceAddress is still valid during the call.
    mfpaddress::PrinterInUse named;
    mfpaddress::PrinterRecord record = named.ReadRecord(printer.c_str());
    EXPECT_TRUE(record) << printer;
    // Zeroed, so a resolution that writes no address reads back as an empty string.
    char address[260] = {};
    resolution.result =
        mfpaddress::ResolveDeviceAddress(record.get(), address, brandCode, named.Handle(), familyCheck, latch, fresh);
    resolution.address = address;
    return resolution;
}

bool InstallDriver(const TestDriver &driver)
{
    // Local copies are needed because DRIVER_INFO_3A takes non-const char pointers. The copies
    // outlive the AddPrinterDriverA call. "none" supplies the empty monitor name and default data
    // type.
    std::string name = driver.name, driverPath = driver.driverPath, dataFile = driver.dataFile,
                configFile = driver.configFile, helpFile = driver.helpFile, none;
    std::string dependents;
    // Each name is followed by a NUL, then one more NUL closes the list: {"qv1disc.dll",
    // "fennor.DLL"} becomes "qv1disc.dll\0fennor.DLL\0\0".
    for (const std::string &file : driver.dependentFiles) dependents.append(file).push_back('\0');
    dependents.push_back('\0');
    DRIVER_INFO_3A info{};
    info.cVersion = 3;
    info.pName = name.data();
    info.pDriverPath = driverPath.data();
    info.pDataFile = dataFile.data();
    info.pConfigFile = configFile.data();
    info.pHelpFile = helpFile.data();
    info.pDependentFiles = dependents.data();
    info.pMonitorName = none.data();
    info.pDefaultDataType = none.data();
    // On failure the spooler's last error is left as it is for the caller to read.
    return AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&info)) != FALSE;
}

}  // namespace addresstest
