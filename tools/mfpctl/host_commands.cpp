// mfpctl host and ipx-find: the printer host lookup of the dialog exports, with the machine-wide
// discovery cache, and the IPX device lookup by name.
#include <iostream>

#include "address/ipx_device_lookup.h"
#include "address/printer_host.h"
#include "command.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

int RunHost(const Arguments &arguments);
int RunIpxFind(const Arguments &arguments);

const CommandGroup kHostGroup{
    "host", "the printer's host as the dialog exports find it",
    "usage: mfpctl host PRINTER [--json]\n"
    "\n"
    "Looks the printer up as the dialog exports do (FindPrinterHost): the address in a name\n"
    "ending in ',', the network, local and connected printers, the port monitors' keys, every\n"
    "printer, the Internet Print Provider's port and a \\\\server\\ name. Also shows the\n"
    "machine-wide discovery cache's entry for the printer's port.\n"
    "\n"
    "  --json  one JSON object: printer, result (0, 1, 2), host, kind, machineCache\n"
    "\n"
    "exit: 0 found, 1 not found, 2 wrong usage.\n",
    RunHost};
MFPCTL_COMMAND_GROUP(kHostGroup);

const CommandGroup kIpxFindGroup{
    "ipx-find", "an IPX device found by name over SAP and SNMP",
    "usage: mfpctl ipx-find NAME [--json]\n"
    "\n"
    "Asks every SAP-advertised device (see 'mfpctl ipx') for its name object over SNMP and\n"
    "prints the IPX address of the first whose name equals NAME, letter case ignored.\n"
    "\n"
    "exit: 0 found, 1 no device of that name (or no IPX), 2 wrong usage.\n",
    RunIpxFind};
MFPCTL_COMMAND_GROUP(kIpxFindGroup);

// Names the kind of host FindPrinterHost reported; any other result, including not found, is
// "none".
const char *KindOf(int result)
{
    switch (result) {
    case mfpaddress::kHostName: return "name";
    case mfpaddress::kHostNumeric: return "numeric";
    default: return "none";
    }
}

// Looks the printer up, then reads the machine-wide discovery cache for the same printer whether
// or not a host was found; both buffers are zeroed, so anything left unfilled prints as empty.
int RunHost(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    // An empty printer name counts as wrong usage, which exits 2.
    if (args.size() != 1 || args[0].empty()) return UsageError(kHostGroup, "host takes one PRINTER");
    std::string printer = args[0];
    char host[mfpaddress::kHostSize] = {};
    const int result = mfpaddress::FindPrinterHost(printer.data(), host, nullptr);
    char cached[mfpaddress::kHostSize] = {};
    // The cache read's own result is not checked; an entry it does not fill stays empty and is
    // left out of the text output.
    mfpaddress::ReadMachineDiscoveryCache(printer.c_str(), cached);
    if (json) {
        std::cout << mfpjson::JsonWriter()
                         .BeginObject()
                         .Member("printer", args[0])
                         .Member("result", result)
                         .Member("host", host)
                         .Member("kind", KindOf(result))
                         .Member("machineCache", cached)
                         .EndObject()
                         .Text()
                  << "\n";
    } else if (result == mfpaddress::kHostNotFound) {
        std::cout << "not found (result 0)\n";
    } else {
        // A found result with an empty host prints "(no host given)"; the cache line is shown only
        // when the cache had an entry.
        std::cout << (host[0] ? host : "(no host given)") << " (result " << result << ", " << KindOf(result) << ")\n";
        if (cached[0]) std::cout << "machine-wide discovery cache: " << cached << "\n";
    }
    // Any result but kHostNotFound counts as found, so the exit is 0 even when the host text is
    // empty.
    return result == mfpaddress::kHostNotFound ? kExitFailure : kExitOk;
}

// Returns 0 when FindIpxDeviceByName reports a match, whose IPX address it wrote into the zeroed
// buffer.
int RunIpxFind(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 1 || args[0].empty()) return UsageError(kIpxFindGroup, "ipx-find takes one NAME");
    char address[260] = {};
    const int found = mfpaddress::FindIpxDeviceByName(args[0].c_str(), address);
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject()
            .Member("name", args[0])
            .Member("found", found != 0)
            .Key("address")
            .StringOrNull(found != 0, address);
        std::cout << out.EndObject().Text() << "\n";
    } else
        std::cout << (found ? std::string(address) : "no IPX device of that name") << "\n";
    return found ? kExitOk : kExitFailure;
}

}  // namespace
