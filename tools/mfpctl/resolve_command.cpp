// mfpctl resolve: the device address of a printer, as the driver libraries resolve it.
#include <iostream>
#include <optional>
#include <string>

#include "address/brand_code.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "command.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"

using namespace mfpctl;

namespace {

int RunResolve(const Arguments &arguments);

const CommandGroup kResolveGroup{
    "resolve", "the device address of a printer",
    "usage: mfpctl resolve PRINTER [--brand N] [--fresh] [--no-family-check] [--json] [-v]\n"
    "\n"
    "Resolves the printer's device address the way the driver libraries do and prints it with\n"
    "the result code: 0 address found, 10 no usable record or port kind, 50 known port kind\n"
    "but no address.\n"
    "\n"
    "  --brand N          brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --fresh            ignore the printer's \"SNMPIPAddress\" data and skip the family check\n"
    "                     of local share ports\n"
    "  --no-family-check  do not ask share and server hosts for their sysObjectID\n"
    "  --json             one JSON object: printer, address, result, steps\n"
    "  -v                 also show which sources were consulted and which one decided\n"
    "\n"
    "exit: 0 address found, 1 printer not found or no address, 2 wrong usage.\n",
    RunResolve};

MFPCTL_COMMAND_GROUP(kResolveGroup);

// Writes one line of JSON with the steps in trace order; an address that was never written appears
// as an empty text.
void PrintJson(const std::string &printer, const char *address, int result, const mfpaddress::ResolveTrace &trace)
{
    mfpjson::JsonWriter json;
    json.BeginObject().Member("printer", printer).Member("address", address).Member("result", result);
    json.Key("steps").BeginArray();
    for (const std::string &step : trace.steps) json.String(step);
    std::cout << json.EndArray().EndObject().Text() << "\n";
}

int RunResolve(const Arguments &arguments)
{
    // The flags and options are taken from a copy, and the checks below count whatever is left
    // after them.
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool verbose = TakeFlag(args, "-v") || TakeFlag(args, "--verbose");
    const bool fresh = TakeFlag(args, "--fresh");
    const bool noFamilyCheck = TakeFlag(args, "--no-family-check");
    std::string brandText;
    std::optional<int> brand = 0;
    // The brand stays 0 without --brand; with it, a failed parse empties the optional inside the
    // condition and ends in a usage error, while "--brand 3" leaves 3.
    if (TakeOption(args, "--brand", brandText) && !(brand = mfpaddress::ParseWholeBrandCode(brandText.c_str())))
        return UsageError(kResolveGroup, "--brand needs a decimal number, not '" + brandText + "'");
    if (args.size() != 1) return UsageError(kResolveGroup, args.empty() ? "which printer?" : "one printer name only");
    // Checked after the count, so any leftover word starting with "-", even a lone "-", is
    // reported as an option rather than a printer.
    if (!args[0].empty() && args[0][0] == '-') return UsageError(kResolveGroup, "unknown option '" + args[0] + "'");
    const std::string &printer = args[0];

    mfpaddress::PrinterInUse named;
    mfpaddress::PrinterRecord record = named.ReadRecord(printer.c_str());
    // A printer whose record cannot be read ends here with its own message.
    if (!record) return PrinterReadFailure(printer);
    // Zero-filled so that, when nothing is written, the text output shows "(none)" and JSON an
    // empty text.
    char address[260] = {};
    mfpaddress::ResolveTrace trace;
    // The family check is passed as 1 unless --no-family-check is given, and --fresh is passed as
    // 1 or 0.
    const int result = mfpaddress::ResolveDeviceAddress(record.get(), address, *brand, named.Handle(),
                                                        noFamilyCheck ? 0 : 1, nullptr, fresh ? 1 : 0, &trace);
    // The record and then the printer are released before any output, which uses only address,
    // result and trace.
    record.reset();
    named.Close();

    if (json) {
        PrintJson(printer, address, result, trace);
    } else {
        std::cout << "address " << (address[0] ? address : "(none)") << "\nresult " << result << "\n";
        if (verbose)
            for (const auto &step : trace.steps) std::cout << "  " << step << "\n";
    }
    // Any nonzero result, 10 or 50 for instance, gives the failure exit.
    return result == 0 ? kExitOk : kExitFailure;
}

}  // namespace
