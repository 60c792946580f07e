// mfpctl fax-discovery: runs the driver's fax-discovery library for a printer
// (PnpFaxLocalDiscovery).
#include <iostream>

#include "address/printer_record.h"
#include "command.h"
#include "device_question.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"

using namespace mfpctl;

namespace {

int Run(const Arguments &arguments);

const CommandGroup kGroup{"fax-discovery", "run the driver's fax-discovery library for a printer",
                          "usage: mfpctl fax-discovery PRINTER [--json]\n"
                          "\n"
                          "Calls PnpFaxLocalDiscovery of libmirvale.so: the fax-discovery library among the\n"
                          "printer driver's files looks for the device and, when it finds it, stores the\n"
                          "device's address in the maker's discovery cache under the printer's port.\n"
                          "\n"
                          "  --json  one JSON object: printer, port, result, found, lastError and reason\n"
                          "          when not found, messages\n"
                          "\n"
                          "exit: 0 found, 1 not found or the call failed, 2 wrong usage.\n",
                          Run};
MFPCTL_COMMAND_GROUP(kGroup);

using FaxDiscoveryExport = int (*)(char *, HANDLE);

// Turns the last error after a failed call into a sentence; the four known codes get texts of
// their own, and any other code is described by DescribeError.
std::string Reason(DWORD error)
{
    switch (error) {
    case ERROR_NOT_FOUND: return "the fax-discovery library found no device";
    case ERROR_FILE_NOT_FOUND: return "the printer's driver has no fax-discovery library";
    case ERROR_PROC_NOT_FOUND: return "the fax-discovery library has no DoNetworkDiscoveryFaxEx";
    case ERROR_MOD_NOT_FOUND:
    case ERROR_BAD_EXE_FORMAT: return "the fax-discovery library cannot be loaded";
    }
    return DescribeError(error);
}

int Run(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    // A first word starting with '-' is taken as a misplaced option, not as a printer name.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return UsageError(kGroup, "fax-discovery takes one PRINTER");
    std::string printer = args[0];

    // The block ends the PrinterInUse before the library is loaded; only the port name is kept,
    // and a record without one leaves the port empty.
    std::string port;
    {
        mfpaddress::PrinterInUse named;
        const mfpaddress::PrinterRecord record = named.ReadRecord(printer.c_str());
        if (!record) return PrinterReadFailure(printer);
        if (record->pPortName != nullptr) port = record->pPortName;
    }

    DriverLibrary mirvale("libmirvale.so");
    const auto call = mirvale.Find<FaxDiscoveryExport>("PnpFaxLocalDiscovery");
    if (call == nullptr) return Failure("cannot call PnpFaxLocalDiscovery of " + mirvale.Path());
    // Seeding the last error means a call that fails without setting one is reported as an
    // internal error rather than with a stale code.
    SetLastError(ERROR_INTERNAL_ERROR);
    // No printer handle is passed; the export is given only the printer name.
    const int result = call(printer.data(), nullptr);
    const DWORD error = GetLastError();
    // Only a result of exactly 1 counts as found; any other value, including other non-zero ones,
    // is reported as not found with the last error's reason.
    const bool found = result == 1;
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("printer", args[0]).Member("port", port).Member("result", result);
        out.Member("found", found);
        // lastError and reason appear only when not found, so their absence from the JSON means
        // the device was found.
        if (!found) out.Key("lastError").Unsigned(error).Member("reason", Reason(error));
        AddMessages(out);
        std::cout << out.EndObject().Text() << "\n";
    } else if (found)
        std::cout << "found: the device's address is in the discovery cache for port " << port << "\n";
    else
        std::cout << "not found (" << Reason(error) << ")\n";
    return found ? kExitOk : kExitFailure;
}

}  // namespace
