/*
 * Moves a printer's level-2 record between the registry and its in-memory form. Two tables pair
 * each registry value name with a member pointer, so reading and writing walk the same lists and a
 * field added to a table is handled both ways. Reading works from values already fetched, then
 * corrects the name and, for connections, the server, share and attributes. RecordFromInfo2 fills
 * a record from a caller's PRINTER_INFO_2A.
 */
#include "printer_record.h"

#include <utility>

#include "spooler_error.h"
#include "value_reader.h"
#include "common/ascii_case.h"

namespace mfpwin::spooler {

namespace {

struct TextField {
    const char *valueName;
    // The member pointer lets one loop reach each field through record.*field.
    std::string PrinterRecord::*field;
};

struct DwordField {
    const char *valueName;
    DWORD PrinterRecord::*field;
};

// The value names Windows uses for each field of the record.
constexpr TextField kTextFields[] = {
    {"Share Name", &PrinterRecord::shareName},
    {"Port", &PrinterRecord::portName},
    {"Printer Driver", &PrinterRecord::driverName},
    {"Description", &PrinterRecord::comment},
    {"Location", &PrinterRecord::location},
    {"Separator File", &PrinterRecord::sepFile},
    {"Print Processor", &PrinterRecord::printProcessor},
    {"Datatype", &PrinterRecord::datatype},
    {"Parameters", &PrinterRecord::parameters},
};

constexpr DwordField kDwordFields[] = {
    {"Attributes", &PrinterRecord::attributes},
    {"Priority", &PrinterRecord::priority},
    {"Default Priority", &PrinterRecord::defaultPriority},
    {"StartTime", &PrinterRecord::startTime},
    {"UntilTime", &PrinterRecord::untilTime},
    {"Status", &PrinterRecord::status},
};

// A null pointer gives an empty string.
std::string Text(LPCSTR text) { return text ? std::string(text) : std::string(); }

}  // namespace

DWORD ReadPrinterRecord(const PrinterLocation &where, PrinterRecord &record)
{
    KeyValues values;
    if (LSTATUS status = registry::ReadKeyValues(where.root, where.keyPath, values); status != ERROR_SUCCESS)
        return StoreErrorOr(status, ERROR_INVALID_PRINTER_NAME);
    return PrinterRecordFromValues(where, values, record);
}

DWORD PrinterRecordFromValues(const PrinterLocation &where, const KeyValues &values, PrinterRecord &record)
{
    // The record is reset first, so a value missing from the key leaves its field empty or zero
    // rather than holding whatever the caller passed in. Only a wrong type stops the read, for
    // example "Priority" stored as REG_SZ gives ERROR_INVALID_DATA.
    record = PrinterRecord();
    for (const auto &[valueName, field] : kTextFields)
        if (ReadText(values, valueName, record.*field) == ValueRead::WrongType) return ERROR_INVALID_DATA;
    for (const auto &[valueName, field] : kDwordFields)
        if (ReadDword(values, valueName, record.*field) == ValueRead::WrongType) return ERROR_INVALID_DATA;

    if (!where.connection) {
        // A local printer's own "Name" keeps the letter case it was created with; a "Name" that
        // names another printer is not believed, so the record always opens by its name.
        if (ReadText(values, "Name", record.printerName) != ValueRead::Ok ||
            !mfpcommon::EqualsAsciiNoCase(record.printerName, where.name))
            record.printerName = where.name;
        return ERROR_SUCCESS;
    }
    // For a connection, the name always comes from the location. The server comes from "Server"
    // when that value is present and non-empty; otherwise it is built as "\\srv".
    record.printerName = where.name;
    record.hasServer = true;
    if (ReadText(values, "Server", record.serverName) != ValueRead::Ok || record.serverName.empty())
        record.serverName = "\\\\" + where.server;
    if (record.shareName.empty()) record.shareName = where.share;
    // A stored local bit is cleared and the network bit is set, whatever the key holds.
    record.attributes = (record.attributes | PRINTER_ATTRIBUTE_NETWORK) & ~DWORD{PRINTER_ATTRIBUTE_LOCAL};
    return ERROR_SUCCESS;
}

DWORD WritePrinterRecord(const RegKey &key, const PrinterRecord &record)
{
    // "Name" is not in the text table, so it is written first on its own. The server name is never
    // written. The first failed write stops the loop, and the values already written stay.
    if (LSTATUS status = key.SetText("Name", record.printerName); status != ERROR_SUCCESS) return status;
    for (const auto &[valueName, field] : kTextFields)
        if (LSTATUS status = key.SetText(valueName, record.*field); status != ERROR_SUCCESS) return status;
    for (const auto &[valueName, field] : kDwordFields)
        if (LSTATUS status = key.SetDword(valueName, record.*field); status != ERROR_SUCCESS) return status;
    return ERROR_SUCCESS;
}

// Fields are copied with no checks; callers validate the name, port and driver themselves.
PrinterRecord RecordFromInfo2(const PRINTER_INFO_2A &info)
{
    PrinterRecord record;
    record.printerName = Text(info.pPrinterName);
    record.shareName = Text(info.pShareName);
    record.portName = Text(info.pPortName);
    record.driverName = Text(info.pDriverName);
    record.comment = Text(info.pComment);
    record.location = Text(info.pLocation);
    record.sepFile = Text(info.pSepFile);
    record.printProcessor = Text(info.pPrintProcessor);
    record.datatype = Text(info.pDatatype);
    record.parameters = Text(info.pParameters);
    record.attributes = info.Attributes;
    record.priority = info.Priority;
    record.defaultPriority = info.DefaultPriority;
    record.startTime = info.StartTime;
    record.untilTime = info.UntilTime;
    record.status = info.Status;
    return record;
}

}  // namespace mfpwin::spooler
