#include "sync_apply.h"

#include <cstring>

#include "mfpwin.h"

namespace mfpcups {

namespace {

constexpr DWORD kProtocolRaw = 1;
constexpr DWORD kProtocolLpr = 2;

std::string Failed(const std::string &what, DWORD error) { return what + " (error " + std::to_string(error) + ")"; }

LSTATUS SetText(HKEY key, const char *name, const std::string &text)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LSTATUS SetDword(HKEY key, const char *name, DWORD value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
}

// The values the standard TCP/IP port monitor keeps, and the sync's mark.
LSTATUS WritePort(const PortWrite &port, const std::string &server)
{
    HKEY key = nullptr;
    const std::string path = std::string(kPortsKey) + "\\" + port.name;
    if (LSTATUS status =
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        status != ERROR_SUCCESS)
        return status;
    const DevicePort &settings = port.settings;
    const bool lpr = settings.kind == PortKind::kTcpLpr;
    const LSTATUS results[] = {
        SetDword(key, "Protocol", lpr ? kProtocolLpr : kProtocolRaw),
        SetDword(key, "Version", 2),
        SetText(key, "HostName", settings.hostIsAddress ? "" : settings.host),
        SetText(key, "IPAddress", settings.hostIsAddress ? settings.host : ""),
        SetText(key, "HWAddress", ""),
        SetDword(key, "PortNumber", settings.portNumber),
        SetText(key, "Queue", settings.lprQueue),
        SetDword(key, "Double Spool", 0),
        SetText(key, "SNMP Community", port.community),
        SetDword(key, "SNMP Enabled", 1),
        SetDword(key, "SNMP Index", 1),
        SetText(key, kServerMark, server),
    };
    RegCloseKey(key);
    for (LSTATUS status : results)
        if (status != ERROR_SUCCESS) return status;
    return ERROR_SUCCESS;
}

DWORD AddDriver(const std::string &name)
{
    // A driver record without files of its own: the queue prints through CUPS, not through it.
    std::string driverName = name, driverFile = "UNIDRV.DLL", configFile = "UNIDRVUI.DLL", helpFile = "UNIDRV.HLP",
                datatype = "RAW";
    char noFiles[2] = {};
    DRIVER_INFO_3A info{};
    info.cVersion = 3;
    info.pName = driverName.data();
    info.pDriverPath = driverFile.data();
    info.pDataFile = noFiles;
    info.pConfigFile = configFile.data();
    info.pHelpFile = helpFile.data();
    info.pDependentFiles = noFiles;
    info.pDefaultDataType = datatype.data();
    return AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE *>(&info)) ? ERROR_SUCCESS : GetLastError();
}

DWORD SetData(HANDLE printer, const char *name, const std::string &text)
{
    return SetPrinterDataA(printer, const_cast<LPSTR>(name), REG_SZ,
                           reinterpret_cast<BYTE *>(const_cast<char *>(text.c_str())),
                           static_cast<DWORD>(text.size() + 1));
}

DWORD WriteMarks(HANDLE printer, const PrinterWrite &write, const std::string &server)
{
    if (write.create)
        if (DWORD error = SetData(printer, kServerMark, server); error != ERROR_SUCCESS) return error;
    if (!write.community) return ERROR_SUCCESS;
    if (DWORD error = SetData(printer, kCommunityData, *write.community); error != ERROR_SUCCESS) return error;
    return SetData(printer, kSyncedCommunityMark, *write.community);
}

DWORD AddPrinter(const PrinterWrite &write, const std::string &server)
{
    PrinterWrite texts = write;
    PRINTER_INFO_2A info{};
    info.pPrinterName = texts.name.data();
    info.pPortName = texts.port.data();
    info.pDriverName = texts.driver.data();
    info.pComment = texts.comment.data();
    info.pLocation = texts.location.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    info.Priority = 1;
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE *>(&info));
    if (printer == nullptr) return GetLastError();
    const DWORD error = WriteMarks(printer, write, server);
    ClosePrinter(printer);
    return error;
}

DWORD UpdatePrinter(const PrinterWrite &write, const std::string &server)
{
    PrinterWrite texts = write;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(texts.name.data(), &printer, nullptr)) return GetLastError();
    DWORD needed = 0;
    if (write.recordChanged) GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    DWORD error = ERROR_SUCCESS;
    if (!write.recordChanged) {
        // Only the community changes.
    } else if (needed == 0 || !GetPrinterA(printer, 2, buffer.data(), needed, &needed)) {
        error = GetLastError();
    } else {
        PRINTER_INFO_2A info = *reinterpret_cast<PRINTER_INFO_2A *>(buffer.data());
        info.pPortName = texts.port.data();
        info.pDriverName = texts.driver.data();
        info.pComment = texts.comment.data();
        info.pLocation = texts.location.data();
        if (!SetPrinterA(printer, 2, reinterpret_cast<BYTE *>(&info), 0)) error = GetLastError();
    }
    if (error == ERROR_SUCCESS) error = WriteMarks(printer, write, server);
    ClosePrinter(printer);
    return error;
}

DWORD RemovePrinter(const std::string &name)
{
    std::string text = name;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(text.data(), &printer, nullptr)) return GetLastError();
    const DWORD error = DeletePrinter(printer) ? ERROR_SUCCESS : GetLastError();
    ClosePrinter(printer);
    return error;
}

}  // namespace

void ApplySyncPlan(const SyncPlan &plan, const std::string &server, std::vector<std::string> &errors)
{
    for (const std::string &driver : plan.drivers)
        if (DWORD error = AddDriver(driver); error != ERROR_SUCCESS)
            errors.push_back(Failed("cannot install the driver " + driver, error));
    for (const PortWrite &port : plan.ports)
        if (LSTATUS error = WritePort(port, server); error != ERROR_SUCCESS)
            errors.push_back(Failed("cannot write the port " + port.name, static_cast<DWORD>(error)));
    for (const PrinterWrite &printer : plan.printers)
        if (DWORD error = printer.create ? AddPrinter(printer, server) : UpdatePrinter(printer, server);
            error != ERROR_SUCCESS)
            errors.push_back(Failed(
                "cannot " + std::string(printer.create ? "add" : "update") + " the printer " + printer.name, error));
    for (const std::string &name : plan.removedPrinters)
        if (DWORD error = RemovePrinter(name); error != ERROR_SUCCESS)
            errors.push_back(Failed("cannot remove the printer " + name, error));
    for (const std::string &name : plan.removedPorts)
        if (LSTATUS error = RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kPortsKey) + "\\" + name).c_str());
            error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
            errors.push_back(Failed("cannot remove the port " + name, static_cast<DWORD>(error)));
}

}  // namespace mfpcups
