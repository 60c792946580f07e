#include "device_question.h"

#include <vector>

#include "address/brand_code.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "dialog_answers.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "address/device_read_error.h"

namespace mfpctl {

namespace {

std::vector<char> Writable(const std::string &text) { return std::vector<char>(text.begin(), text.end() + 1); }

}  // namespace

int ParseQuestionLine(const CommandGroup &group, Arguments args, QuestionLine &line)
{
    line.json = TakeFlag(args, "--json");
    if (TakeOption(args, "--brand", line.brand) && !mfpaddress::ParseWholeBrandCode(line.brand.c_str()))
        return UsageError(group, "--brand needs a decimal number, not '" + line.brand + "'");
    if (args.size() != 1) return UsageError(group, args.empty() ? "which printer?" : "one printer name only");
    if (!args[0].empty() && args[0][0] == '-') return UsageError(group, "unknown option '" + args[0] + "'");
    line.printer = args[0];
    return kExitOk;
}

int CheckPrinterAddress(const QuestionLine &line)
{
    mfpaddress::PrinterInUse named;
    mfpaddress::PrinterRecord record = named.ReadRecord(line.printer.c_str());
    if (!record) return PrinterReadFailure(line.printer);
    char address[260] = {};
    const int result = mfpaddress::ResolveDeviceAddress(
        record.get(), address, mfpaddress::ParseBrandCode(line.brand.c_str()), named.Handle(), 0, nullptr, 0);
    record.reset();
    named.Close();
    if (result != 0)
        return Failure("no device address for printer '" + line.printer + "' (result " + std::to_string(result) +
                       "; see mfpctl resolve)");
    return kExitOk;
}

bool CallFlagExport(const DriverLibrary &library, const char *exportName, const QuestionLine &line,
                    ExportAnswer &answer)
{
    auto function = library.Find<int (*)(char *, char *, HANDLE)>(exportName);
    if (function == nullptr) return false;
    auto printer = Writable(line.printer);
    auto brand = Writable(line.brand);
    SetLastError(ERROR_INTERNAL_ERROR);  // an export that forgot the rule does not read as answered
    answer.value = function(printer.data(), brand.data(), nullptr);
    answer.lastError = GetLastError();
    return true;
}

std::string DeviceErrorReason(DWORD lastError)
{
    switch (lastError) {
    case ERROR_TIMEOUT: return "no answer in time";
    case ERROR_NOT_FOUND: return "the object is missing";
    case ERROR_BAD_NET_RESP: return "it answered with an error status";
    case ERROR_INVALID_DATA: return "the answer does not fit the request";
    case ERROR_NETWORK_UNREACHABLE: return "no SNMP session could be opened";
    case ERROR_HOST_UNREACHABLE: return "no device address";
    case ERROR_INVALID_PRINTER_NAME: return "no such printer";
    case ERROR_BADDB: return "the registry store is damaged";
    case ERROR_CANTOPEN: return "cannot open the registry store";
    case ERROR_CANTREAD: return "cannot read the registry store";
    case ERROR_ACCESS_DENIED: return "the registry store may not be read";
    case ERROR_NOT_ENOUGH_MEMORY: return "out of memory";
    case ERROR_INSUFFICIENT_BUFFER: return "a box name does not fit";
    case ERROR_MORE_DATA: return "its table has more than " + std::to_string(mfpaddress::kWalkRowsMax) + " rows";
    }
    return DescribeError(lastError);
}

std::string UnknownState(DWORD lastError)
{
    return "unknown (device did not answer: " + DeviceErrorReason(lastError) + ")";
}

void AddMessages(mfpjson::JsonWriter &json) { WriteMessages(json, DriverLibrary::ShownMessages()); }

}  // namespace mfpctl
