/*
 * Writes a sync plan into the root. ApplySyncPlan first installs each planned driver through
 * AddPrinterDriverA. It then collects ports, printers and removals in one RegText and imports it
 * once. Each failure adds one line to errors, and the remaining steps still run.
 */
#include "sync_apply.h"

#include "mfpwin.h"
#include "reg_text.h"

namespace mfpcups {

namespace {

constexpr DWORD kProtocolRaw = 1;
constexpr DWORD kProtocolLpr = 2;

std::string PortPath(const std::string &name) { return std::string(kPortsKey) + "\\" + name; }
std::string PrinterPath(const std::string &name) { return std::string(kPrintersKey) + "\\" + name; }

DWORD AddDriver(const std::string &name)
{
    // The driver record only names the queue's make and model; no driver files are installed
    // (the queue prints through CUPS). The file names are those "mfpctl driver add" records.
    std::string driverName = name, driverFile = "UNIDRV.DLL", configFile = "UNIDRVUI.DLL", helpFile = "UNIDRV.HLP",
                datatype = "RAW";
    // The zeroed buffer is an empty data file name and, with its second null, an empty dependent
    // file list.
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

// The values the standard TCP/IP port monitor keeps, and the sync's mark.
void WritePort(const PortWrite &port, const std::string &server, RegText &reg)
{
    const DevicePort &settings = port.settings;
    const bool lpr = settings.kind == PortKind::kTcpLpr;
    reg.Key(PortPath(port.name));
    // Protocol is 2 for LPR and 1 for raw, the values ReadPorts maps back to PortKind.
    reg.Dword("Protocol", lpr ? kProtocolLpr : kProtocolRaw);
    reg.Dword("Version", 2);
    // The host goes into exactly one of HostName and IPAddress, and the other stays empty.
    reg.Text("HostName", settings.hostIsAddress ? "" : settings.host);
    reg.Text("IPAddress", settings.hostIsAddress ? settings.host : "");
    reg.Text("HWAddress", "");
    reg.Dword("PortNumber", settings.portNumber);
    reg.Text("Queue", settings.lprQueue);
    reg.Dword("Double Spool", 0);
    reg.Text("SNMP Community", port.community);
    reg.Dword("SNMP Enabled", 1);
    reg.Dword("SNMP Index", 1);
    // This mark is what ReadPorts reads back into RootPort::server.
    reg.Text(kServerMark, server);
}

// A new printer gets the whole record the spooler keeps (as AddPrinterA writes it for a local
// printer); a printer the sync made before gets the values that changed.
void WritePrinter(const PrinterWrite &printer, const std::string &server, RegText &reg)
{
    const std::string path = PrinterPath(printer.name);
    reg.Key(path);
    if (printer.create) {
        reg.Text("Name", printer.name);
        reg.Text("Share Name", "");
    }
    // A printer made before gets its record rewritten only when it changed; otherwise only its
    // driver data key is written.
    if (printer.create || printer.recordChanged) {
        reg.Text("Port", printer.port);
        reg.Text("Printer Driver", printer.driver);
        reg.Text("Description", printer.comment);
        reg.Text("Location", printer.location);
    }
    if (printer.create) {
        reg.Text("Separator File", "");
        reg.Text("Print Processor", "winprint");
        reg.Text("Datatype", "RAW");
        reg.Text("Parameters", "");
        reg.Dword("Attributes", PRINTER_ATTRIBUTE_LOCAL);
        reg.Dword("Priority", 1);
        reg.Dword("Default Priority", 0);
        reg.Dword("StartTime", 0);
        reg.Dword("UntilTime", 0);
        reg.Dword("Status", 0);
    }
    reg.Key(path + "\\PrinterDriverData");
    // The server mark is written only at creation, so a printer keeps the server it was made from.
    if (printer.create) reg.Text(kServerMark, server);
    if (printer.community) {
        reg.Text(kCommunityData, *printer.community);
        // The community goes into both values, so a later sync can tell a community set by someone
        // else (it differs from the mark) from one it wrote.
        reg.Text(kSyncedCommunityMark, *printer.community);
    }
}

}  // namespace

void ApplySyncPlan(const SyncPlan &plan, const std::string &server, std::vector<std::string> &errors)
{
    // Drivers are installed outside the import, so a failed driver does not stop ports and
    // printers from being written.
    for (const std::string &driver : plan.drivers)
        if (DWORD error = AddDriver(driver); error != ERROR_SUCCESS)
            errors.push_back("cannot install the driver " + driver + " (error " + std::to_string(error) + ")");
    RegText reg;
    for (const PortWrite &port : plan.ports) WritePort(port, server, reg);
    for (const PrinterWrite &printer : plan.printers) WritePrinter(printer, server, reg);
    for (const std::string &name : plan.removedPrinters) reg.DeleteKey(PrinterPath(name));
    for (const std::string &name : plan.removedPorts) reg.DeleteKey(PortPath(name));
    std::string problem;
    // An empty text is never imported, and a refused import adds one error line.
    if (!reg.Empty() && !reg.Import(problem)) errors.push_back(problem);
}

}  // namespace mfpcups
