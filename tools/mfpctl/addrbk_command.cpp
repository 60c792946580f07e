// mfpctl addrbk: the device's address for the driver's address book (GetIPAddressForAddrBk).
#include <cstring>
#include <iostream>

#include "command.h"
#include "device_question.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

// Declared first so kGroup can name it before it is defined.
int Run(const Arguments &arguments);

// Help text, summary and runner for "addrbk", handed to MFPCTL_COMMAND_GROUP below.
const CommandGroup kGroup{"addrbk", "the device's address for the address book",
                          "usage: mfpctl addrbk PRINTER [--json]\n"
                          "\n"
                          "Calls GetIPAddressForAddrBk of libmirvale.so: the 15-character address field\n"
                          "(\"000.000.000.000\" when no address was found).\n"
                          "\n"
                          "  --json  one JSON object: printer, result, address, found, messages\n"
                          "\n"
                          "exit: 0 an address, 1 none found or the call failed, 2 wrong usage.\n",
                          Run};
MFPCTL_COMMAND_GROUP(kGroup);

using AddressExport = int (*)(char *, char *);

int Run(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    // Exactly one non-empty word must be left once --json is removed.
    if (args.size() != 1 || args[0].empty()) return UsageError(kGroup, "addrbk takes one PRINTER");
    DriverLibrary mirvale("libmirvale.so");
    const auto call = mirvale.Find<AddressExport>("GetIPAddressForAddrBk");
    if (call == nullptr) return Failure("cannot call GetIPAddressForAddrBk of " + mirvale.Path());
    // A copy, because the export takes a non-const char pointer.
    std::string printer = args[0];
    // Sixteen zeroed bytes hold the 15-character field plus a terminator, so a field the call
    // leaves alone reads as empty.
    char field[16] = {};
    const int result = call(printer.data(), field);
    const std::string address(field, strnlen(field, 15));
    // An address counts only when the call returns 1 and the field is not the all-zero address.
    const bool found = result == 1 && address != "000.000.000.000";
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("printer", args[0]).Member("result", result).Member("address", address);
        out.Member("found", found);
        AddMessages(out);
        std::cout << out.EndObject().Text() << "\n";
    } else
        std::cout << address << (found ? "" : " (no address found)") << "\n";
    // Exit 1 covers both a failed call and a zero address.
    return found ? kExitOk : kExitFailure;
}

}  // namespace
