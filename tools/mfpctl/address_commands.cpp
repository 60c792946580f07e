// mfpctl address and check-address: the device address of a printer as Tolsen's GetIPAddress
// gives it, and whether an address answers the maker's check object with the printer's
// community (IsValidSNMPIPAddress).
#include <iostream>

#include "address/brand_code.h"
#include "address/printer_record.h"
#include "device_question.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

// Both runners are declared ahead so the groups below can name them.
int RunAddress(const Arguments &arguments);
int RunCheckAddress(const Arguments &arguments);

const CommandGroup kAddressGroup{
    "address", "the printer's device address and its family (GetIPAddress)",
    "usage: mfpctl address PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetIPAddress of libtolsen.so for the printer (opened by name; its stored\n"
    "\"SNMPIPAddress\" is not used): the address without zone index, and whether it is IPv6 or\n"
    "IPX (an address without numeric form counts as IPX).\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, address, ipv6, ipx\n"
    "\n"
    "exit: 0 address found, 1 no printer or no address, library not loadable, 2 wrong usage.\n",
    RunAddress};

const CommandGroup kCheckAddressGroup{
    "check-address", "whether an address answers with the printer's community (IsValidSNMPIPAddress)",
    "usage: mfpctl check-address PRINTER ADDRESS [--json]\n"
    "\n"
    "Calls IsValidSNMPIPAddress of libtolsen.so: asks the maker's check object at ADDRESS with\n"
    "the printer's \"SNMP Community\" data (without that data nothing is sent).\n"
    "\n"
    "  --json     one JSON object: printer, address, answered\n"
    "\n"
    "exit: 0 the device answered, 3 no answer (or no community data), 1 no printer, library not\n"
    "     loadable, 2 wrong usage.\n",
    RunCheckAddress};

// Each group is registered on its own, so "address" and "check-address" are separate commands.
MFPCTL_COMMAND_GROUP(kAddressGroup);
MFPCTL_COMMAND_GROUP(kCheckAddressGroup);

using IpAddressExport = void (*)(char *, int, char *, int *, int *, int);
using ValidAddressExport = int (*)(char *, HANDLE);

// The printer, --brand and --json are parsed through ParseQuestionLine, and any non-OK code is
// returned as the exit.
int RunAddress(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kAddressGroup, arguments, line); code != kExitOk) return code;
    DriverLibrary tolsen("libtolsen.so");
    auto getIpAddress = tolsen.Find<IpAddressExport>("GetIPAddress");
    if (getIpAddress == nullptr) return Failure("cannot call GetIPAddress of " + tolsen.Path());
    // The buffer is zeroed so that an empty first byte after the call means the export found no
    // address.
    char address[260] = {};
    int ipv6 = 0;
    int ipx = 0;
    // The brand text is turned into its numeric code, and the flags come back through ipv6 and
    // ipx.
    getIpAddress(line.printer.data(), mfpaddress::ParseBrandCode(line.brand.c_str()), address, &ipv6, &ipx, 1);
    // An empty address ends in failure with a hint toward mfpctl resolve, before anything is
    // printed.
    if (address[0] == '\0') return Failure("no device address for printer '" + line.printer + "' (see mfpctl resolve)");
    if (line.json)
        std::cout << mfpjson::JsonWriter()
                         .BeginObject()
                         .Member("printer", line.printer)
                         .Member("address", address)
                         .Member("ipv6", ipv6 != 0)
                         .Member("ipx", ipx != 0)
                         .EndObject()
                         .Text()
                  << "\n";
    else
        std::cout << "address " << address << (ipv6 ? " (IPv6)" : ipx ? " (IPX)" : " (IPv4)") << "\n";
    return kExitOk;
}

// Parses its own arguments instead of using ParseQuestionLine, because it takes two words and no
// --brand.
int RunCheckAddress(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    // Exactly two words must remain after --json is removed: printer and address.
    if (args.size() != 2) return UsageError(kCheckAddressGroup, "printer and address, please");
    for (const std::string &word : args)
        if (!word.empty() && word[0] == '-') return UsageError(kCheckAddressGroup, "unknown option '" + word + "'");
    mfpaddress::PrinterInUse printer;
    // The printer is opened by name, and its handle is what the export reads the community from.
    if (!printer.Open(args[0].c_str())) return Failure("no printer named '" + args[0] + "'");
    DriverLibrary tolsen("libtolsen.so");
    auto isValid = tolsen.Find<ValidAddressExport>("IsValidSNMPIPAddress");
    if (isValid == nullptr) return Failure("cannot call IsValidSNMPIPAddress of " + tolsen.Path());
    // Any nonzero return counts as an answer.
    const int answered = isValid(args[1].data(), printer.Handle());
    // The handle is not needed after the call, so the printer is closed before the output is
    // written.
    printer.Close();
    if (json)
        std::cout << mfpjson::JsonWriter()
                         .BeginObject()
                         .Member("printer", args[0])
                         .Member("address", args[1])
                         .Member("answered", answered != 0)
                         .EndObject()
                         .Text()
                  << "\n";
    else
        std::cout << args[1] << (answered ? " answers" : " does not answer") << " with the printer's community\n";
    // No answer gives kExitNo (3) rather than failure, matching the help text.
    return answered ? kExitOk : kExitNo;
}

}  // namespace
