// mfpctl printer: add, list, show and delete printers and printer connections; printer data.
#include <iostream>

#include "printer_access.h"
#include "command.h"
#include "registry_value.h"
#include "printer_subcommands.h"

using namespace mfpctl;

namespace {

// Help text for the group; the attribute defaults it states are the ones Add computes, with the
// network bit added for connections in AddConnection.
const char *const kUsage =
    "usage:\n"
    "  mfpctl printer add NAME --port PORT --driver DRIVER [--share SHARE] [--attributes N]\n"
    "                     [--comment TEXT] [--location TEXT]\n"
    "      A local printer; a NAME of the form \\\\server\\share adds a printer connection.\n"
    "      The driver must be installed (mfpctl driver add). Attributes default to 0x40 (local),\n"
    "      0x48 (local, shared) with --share, and always include 0x10 (network) for connections.\n"
    "  mfpctl printer list [--json]\n"
    "      Local printers and the user's printer connections.\n"
    "  mfpctl printer show NAME [--json]\n"
    "      The printer's record, its driver's files and its printer data.\n"
    "  mfpctl printer delete NAME\n"
    "  mfpctl printer data get NAME VALUE [--json]\n"
    "  mfpctl printer data set NAME VALUE TYPE DATA...\n"
    "      TYPE and DATA as for mfpctl reg set: REG_SZ, REG_EXPAND_SZ, REG_DWORD and REG_QWORD\n"
    "      (decimal or 0x-hexadecimal), REG_BINARY (hex digits), REG_MULTI_SZ (one DATA word\n"
    "      per item, \\0 also separates items), REG_NONE (no DATA).\n"
    "  mfpctl printer data delete NAME VALUE\n"
    "\n"
    "example:\n"
    "  mfpctl printer add Office --port IP_10.0.0.5 --driver \"Lumora Driver\"\n"
    "  mfpctl printer data set Office \"SNMP Community\" REG_SZ private\n";

// Declared ahead of kGroup because the group stores Run as its handler.
int Run(const Arguments &args);

const CommandGroup kGroup{"printer", "printers, printer connections and printer data", kUsage, Run};
MFPCTL_COMMAND_GROUP(kGroup);

// Raw option text as parsed; attributes stay a string until Add parses it with ParseDword.
struct AddOptions {
    std::string name, port, driver, share, comment, location, attributes;
};

// Refuses a name that already opens as a printer, then adds the connection, reopens it and applies
// the remaining fields with SetPrinterA level 2. If that step fails, the connection is deleted
// again so no half-configured connection is left behind.
int AddConnection(const AddOptions &options, DWORD attributes)
{
    // Mutable copies, because the ANSI spooler calls take non-const char pointers.
    std::string name = options.name;
    if (mfpaddress::PrinterInUse existing; existing.Open(name.c_str()))
        return Failure("cannot add the connection " + name + ": " + DescribeError(ERROR_PRINTER_ALREADY_EXISTS));
    if (!AddPrinterConnectionA(name.data()))
        return Failure("cannot add the connection " + name + ": " + DescribeError(GetLastError()));
    mfpaddress::PrinterInUse printer;
    // The result of Open is not tested here; a failed open shows up below as a null handle.
    printer.Open(name.c_str());
    std::string share = options.share, port = options.port, driver = options.driver, comment = options.comment,
                location = options.location;
    PRINTER_INFO_2A info{};
    info.pShareName = share.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    info.pComment = comment.data();
    info.pLocation = location.data();
    // The network bit is always set, e.g. --attributes 0x40 becomes 0x50.
    info.Attributes = attributes | PRINTER_ATTRIBUTE_NETWORK;
    if (printer.Handle() == nullptr || !SetPrinterA(printer.Handle(), 2, reinterpret_cast<LPBYTE>(&info), 0)) {
        // Saved before DeletePrinterConnectionA can replace the last error.
        const DWORD error = GetLastError();
        DeletePrinterConnectionA(name.data());
        return Failure("cannot set up the connection " + name + ": " + DescribeError(error));
    }
    std::cout << "added printer connection " << name << "\n";
    return kExitOk;
}

// AddPrinterA with a null server adds the printer on the local machine; priorities are set to 1 in
// both fields.
int AddLocal(const AddOptions &options, DWORD attributes)
{
    std::string name = options.name, share = options.share, port = options.port, driver = options.driver,
                comment = options.comment, location = options.location;
    PRINTER_INFO_2A info{};
    info.pPrinterName = name.data();
    info.pShareName = share.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    info.pComment = comment.data();
    info.pLocation = location.data();
    info.Attributes = attributes;
    info.Priority = 1;
    info.DefaultPriority = 1;
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!handle) return Failure("cannot add the printer " + name + ": " + DescribeError(GetLastError()));
    // Only success matters, so the new printer's handle is closed at once.
    ClosePrinter(handle);
    std::cout << "added printer " << name << "\n";
    return kExitOk;
}

int Add(Arguments args)
{
    AddOptions options;
    TakeOption(args, "--port", options.port);
    TakeOption(args, "--driver", options.driver);
    TakeOption(args, "--share", options.share);
    TakeOption(args, "--comment", options.comment);
    TakeOption(args, "--location", options.location);
    const bool attributesGiven = TakeOption(args, "--attributes", options.attributes);
    // After the options are taken, exactly NAME must remain; args[1] is the first extra word.
    if (args.size() != 1)
        return UsageError(kGroup, args.empty() ? "printer add needs a NAME" : "unexpected argument '" + args[1] + "'");
    options.name = args[0];
    if (options.port.empty() || options.driver.empty())
        return UsageError(kGroup, "printer add needs --port and --driver");
    // Defaults: 0x40 (local), or 0x48 (local and shared) when --share is given.
    DWORD attributes =
        options.share.empty() ? PRINTER_ATTRIBUTE_LOCAL : PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED;
    // The default is replaced only when --attributes was given; ParseDword accepts decimal or
    // 0x-hex.
    if (attributesGiven && !ParseDword(options.attributes, attributes))
        return UsageError(kGroup, "--attributes takes a number, e.g. 0x40");
    // A name starting with two backslashes, such as \\srv\Office, is a connection.
    const bool connection = options.name.rfind("\\\\", 0) == 0;
    // Connections without --attributes drop the local and shared defaults and start from the
    // network bit alone.
    if (connection && !attributesGiven) attributes = PRINTER_ATTRIBUTE_NETWORK;
    return connection ? AddConnection(options, attributes) : AddLocal(options, attributes);
}

int Delete(Arguments args)
{
    // Connections are removed by name; local printers need an open handle for DeletePrinter.
    if (args.size() != 1) return UsageError(kGroup, "printer delete takes one NAME");
    std::string name = args[0];
    if (name.rfind("\\\\", 0) == 0) {
        if (!DeletePrinterConnectionA(name.data()))
            return Failure("cannot delete the connection " + name + ": " + DescribeError(GetLastError()));
    } else {
        mfpaddress::PrinterInUse printer;
        // Short-circuit: the last error comes from whichever call failed, the open or the delete.
        if (!printer.Open(name.c_str()) || !DeletePrinter(printer.Handle()))
            return Failure("cannot delete the printer " + name + ": " + DescribeError(GetLastError()));
    }
    std::cout << "deleted " << name << "\n";
    return kExitOk;
}

int Run(const Arguments &args)
{
    if (args.empty()) return UsageError(kGroup, "printer needs a subcommand");
    const std::string verb = args[0];
    // Subcommands receive the arguments without the verb.
    Arguments rest(args.begin() + 1, args.end());
    if (verb == "add") return Add(rest);
    if (verb == "list") return PrinterList(kGroup, rest);
    if (verb == "show") return PrinterShow(kGroup, rest);
    if (verb == "delete") return Delete(rest);
    if (verb == "data") return PrinterData(kGroup, rest);
    return UsageError(kGroup, "unknown printer subcommand '" + verb + "'");
}

}  // namespace
