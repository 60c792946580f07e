// mfpctl printer list / show: the spooler's records, as a table, as key-value lines or as JSON.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "registry_value.h"
#include "printer_subcommands.h"

namespace mfpctl {

namespace {

// Eight zero-padded hex digits, e.g. 0x48 gives "0x00000048"; the buffer holds those 10 characters
// plus the terminator.
std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

// A record carrying a server name is reported as a connection.
std::string Kind(const PRINTER_INFO_2A &info) { return info.pServerName ? "connection" : "local"; }

void PrintListJson(const PRINTER_INFO_2A *printers, DWORD count, std::ostream &out)
{
    mfpjson::JsonWriter json;
    json.BeginArray();
    for (DWORD i = 0; i < count; ++i) {
        const auto &p = printers[i];
        json.BeginObject()
            .Member("name", Field(p.pPrinterName))
            .Member("kind", Kind(p))
            .Member("port", Field(p.pPortName))
            .Member("driver", Field(p.pDriverName))
            .Key("attributes")
            .Unsigned(p.Attributes)
            .EndObject();
    }
    out << json.EndArray().Text() << "\n";
}

void PrintListTable(const PRINTER_INFO_2A *printers, DWORD count, std::ostream &out)
{
    // The widths start at the header lengths so the headers always fit.
    size_t nameWidth = 4, portWidth = 4, driverWidth = 6;
    for (DWORD i = 0; i < count; ++i) {
        nameWidth = std::max(nameWidth, Field(printers[i].pPrinterName).size());
        portWidth = std::max(portWidth, Field(printers[i].pPortName).size());
        driverWidth = std::max(driverWidth, Field(printers[i].pDriverName).size());
    }
    // Pads to two spaces beyond the column width; it cannot underflow because each width is at
    // least every text's length. Example: widest name 10 gives "NAME" plus 8 spaces.
    auto pad = [](const std::string &text, size_t width) { return text + std::string(width + 2 - text.size(), ' '); };
    out << pad("NAME", nameWidth) << pad("PORT", portWidth) << pad("DRIVER", driverWidth) << "ATTRIBUTES  KIND\n";
    for (DWORD i = 0; i < count; ++i) {
        const auto &p = printers[i];
        out << pad(Field(p.pPrinterName), nameWidth) << pad(Field(p.pPortName), portWidth)
            << pad(Field(p.pDriverName), driverWidth) << Hex(p.Attributes) << "  " << Kind(p) << "\n";
    }
}

// One printer data value; the raw bytes are held in a std::string.
struct DataValue {
    std::string name;
    DWORD type;
    std::string data;
};

// Enumerates values by index until a call fails (for example when no items remain), so any error
// simply ends the list. For each index it asks for the sizes first, then reads the name and data.
std::vector<DataValue> ReadAllPrinterData(HANDLE printer)
{
    std::vector<DataValue> values;
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = 0, dataSize = 0, type = 0;
        DWORD status = EnumPrinterDataA(printer, index, nullptr, 0, &nameSize, &type, nullptr, 0, &dataSize);
        if (status != ERROR_MORE_DATA && status != ERROR_SUCCESS) break;
        std::vector<char> name(nameSize);
        DataValue value{"", 0, std::string(dataSize, '\0')};
        status = EnumPrinterDataA(printer, index, name.data(), nameSize, &nameSize, &value.type,
                                  reinterpret_cast<LPBYTE>(value.data.data()), dataSize, &dataSize);
        if (status != ERROR_SUCCESS) break;
        // Trims the data to the byte count the second call reported.
        value.data.resize(std::min<size_t>(dataSize, value.data.size()));
        // The name stops at its first zero byte.
        value.name.assign(name.data(), strnlen(name.data(), name.size()));
        values.push_back(std::move(value));
    }
    return values;
}

// Field name and text of every text field of the record, in the record's order.
std::vector<std::pair<const char *, std::string>> TextFields(const PRINTER_INFO_2A &p)
{
    // The fields in the order in which they are printed.
    return {{"server", Field(p.pServerName)},
            {"name", Field(p.pPrinterName)},
            {"share", Field(p.pShareName)},
            {"port", Field(p.pPortName)},
            {"driver", Field(p.pDriverName)},
            {"comment", Field(p.pComment)},
            {"location", Field(p.pLocation)},
            {"separatorFile", Field(p.pSepFile)},
            {"printProcessor", Field(p.pPrintProcessor)},
            {"datatype", Field(p.pDatatype)},
            {"parameters", Field(p.pParameters)}};
}

std::vector<std::pair<const char *, DWORD>> NumberFields(const PRINTER_INFO_2A &p)
{
    return {{"attributes", p.Attributes}, {"priority", p.Priority},   {"defaultPriority", p.DefaultPriority},
            {"startTime", p.StartTime},   {"untilTime", p.UntilTime}, {"status", p.Status}};
}

std::vector<std::pair<const char *, std::string>> DriverFields(const DRIVER_INFO_3A &d)
{
    std::string dependents;
    // Dependent files are a zero-separated list that ends with an empty string; they are joined
    // with ", ".
    for (LPCSTR file = d.pDependentFiles; file && *file; file += std::strlen(file) + 1)
        dependents += (dependents.empty() ? "" : ", ") + std::string(file);
    return {{"name", Field(d.pName)},
            {"version", std::to_string(d.cVersion)},
            {"environment", Field(d.pEnvironment)},
            {"driverFile", Field(d.pDriverPath)},
            {"dataFile", Field(d.pDataFile)},
            {"configFile", Field(d.pConfigFile)},
            {"helpFile", Field(d.pHelpFile)},
            {"dependentFiles", dependents},
            {"monitor", Field(d.pMonitorName)},
            {"datatype", Field(d.pDefaultDataType)}};
}

void PrintShowText(const PRINTER_INFO_2A &p, const DRIVER_INFO_3A *driver, const std::vector<DataValue> &data,
                   std::ostream &out)
{
    for (const auto &[name, text] : TextFields(p))
        if (std::strcmp(name, "server") != 0 || p.pServerName)  // local printers have no server
            out << name << ": " << text << "\n";
    for (const auto &[name, number] : NumberFields(p))
        out << name << ": " << (std::strcmp(name, "attributes") == 0 ? Hex(number) : std::to_string(number)) << "\n";
    out << "\ndriver:" << (driver ? "\n" : " not installed\n");
    if (driver)
        for (const auto &[name, text] : DriverFields(*driver)) out << "  " << name << ": " << text << "\n";
    out << "\nprinter data:" << (data.empty() ? " none\n" : "\n");
    for (const auto &value : data)
        out << "  " << value.name << " (" << ValueTypeName(value.type) << "): " << ShowValue(value.type, value.data)
            << "\n";
}

void PrintShowJson(const PRINTER_INFO_2A &p, const DRIVER_INFO_3A *driver, const std::vector<DataValue> &data,
                   std::ostream &out)
{
    mfpjson::JsonWriter json;
    json.BeginObject();
    // JSON always includes every text field, an empty server among them.
    for (const auto &[name, text] : TextFields(p)) json.Member(name, text);
    for (const auto &[name, number] : NumberFields(p)) json.Key(name).Unsigned(number);
    json.Key("installedDriver");
    if (driver) {
        json.BeginObject();
        for (const auto &[name, text] : DriverFields(*driver)) json.Member(name, text);
        json.EndObject();
    } else {
        // installedDriver is null when the driver record could not be read.
        json.Null();
    }
    json.Key("data").BeginArray();
    for (const auto &value : data) {
        json.BeginObject().Member("name", value.name).Member("type", ValueTypeName(value.type)).Key("value");
        WriteValueJson(json, value.type, value.data);
        json.EndObject();
    }
    out << json.EndArray().EndObject().Text() << "\n";
}

}  // namespace

int PrinterList(const CommandGroup &group, Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (!args.empty()) return UsageError(group, "printer list takes no NAME");
    std::vector<BYTE> buffer;
    DWORD count = 0;
    // ReadPacked grows the buffer for up to three tries; on success EnumPrintersA sets count to
    // the number of records.
    const bool read = ReadPacked(
        [&](LPBYTE data, DWORD size, LPDWORD needed) {
            return EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, data, size, needed, &count);
        },
        buffer);
    if (!read) return Failure("cannot list the printers: " + DescribeError(GetLastError()));
    // The records' string pointers point into the same buffer, so it must outlive the printing.
    const auto *printers = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
    std::ostringstream out;  // one write: a large list leaves the process at once
    json ? PrintListJson(printers, count, out) : PrintListTable(printers, count, out);
    std::cout << out.str();
    return kExitOk;
}

int PrinterShow(const CommandGroup &group, Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 1) return UsageError(group, "printer show takes one NAME");
    mfpaddress::PrinterInUse printer;
    if (!printer.Open(args[0].c_str()))
        return Failure("cannot open the printer " + args[0] + ": " + DescribeError(GetLastError()));
    std::vector<BYTE> record, driver;
    // The printer record is required; the driver record is optional, and a failure there prints as
    // not installed.
    if (!ReadPacked([&](LPBYTE d, DWORD s, LPDWORD n) { return GetPrinterA(printer.Handle(), 2, d, s, n); }, record))
        return Failure("cannot read the printer " + args[0] + ": " + DescribeError(GetLastError()));
    const bool hasDriver = ReadPacked(
        [&](LPBYTE d, DWORD s, LPDWORD n) { return GetPrinterDriverA(printer.Handle(), nullptr, 3, d, s, n); }, driver);
    const auto &info = *reinterpret_cast<const PRINTER_INFO_2A *>(record.data());
    const auto *driverInfo = hasDriver ? reinterpret_cast<const DRIVER_INFO_3A *>(driver.data()) : nullptr;
    const auto data = ReadAllPrinterData(printer.Handle());
    json ? PrintShowJson(info, driverInfo, data, std::cout) : PrintShowText(info, driverInfo, data, std::cout);
    return kExitOk;
}

}  // namespace mfpctl
