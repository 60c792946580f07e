// mfpctl printer data get|set|delete: one printer data value.
#include <iostream>

#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "registry_value.h"
#include "printer_subcommands.h"

namespace mfpctl {

namespace {

// Reads one value with GetPrinterDataA's two-call protocol: first the size, then the bytes into a
// buffer of that size.
int Get(const CommandGroup &group, Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 2) return UsageError(group, "printer data get takes NAME VALUE");
    mfpaddress::PrinterInUse printer;
    if (!printer.Open(args[0].c_str()))
        return Failure("cannot open the printer " + args[0] + ": " + DescribeError(GetLastError()));
    std::string valueName = args[1];
    DWORD type = 0, needed = 0;
    // With no buffer, the call reports the size in needed and normally returns ERROR_MORE_DATA.
    DWORD status = GetPrinterDataA(printer.Handle(), valueName.data(), &type, nullptr, 0, &needed);
    std::vector<BYTE> data(needed);
    // ERROR_SUCCESS on the size call is also accepted (for example a value of zero bytes), and the
    // read is simply repeated.
    if (status == ERROR_MORE_DATA || status == ERROR_SUCCESS)
        status = GetPrinterDataA(printer.Handle(), valueName.data(), &type, data.data(), needed, &needed);
    if (status != ERROR_SUCCESS)
        return Failure("cannot read \"" + valueName + "\" of " + args[0] + ": " + DescribeError(status));
    // The view never extends past the buffer, even if needed came back larger than the buffer
    // holds.
    const std::string_view bytes(reinterpret_cast<const char *>(data.data()), std::min<size_t>(needed, data.size()));
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("name", valueName).Member("type", ValueTypeName(type)).Key("value");
        WriteValueJson(out, type, bytes);
        std::cout << out.EndObject().Text() << "\n";
    } else {
        std::cout << ShowValue(type, bytes) << "\n";
    }
    return kExitOk;
}

// Type and DATA are checked before the printer is opened, so malformed input gives a usage error
// without touching the spooler.
int Set(const CommandGroup &group, Arguments args)
{
    if (args.size() < 3) return UsageError(group, "printer data set takes NAME VALUE TYPE DATA...");
    DWORD type = 0;
    if (!ParseValueType(args[2], type))
        return UsageError(group,
                          "unknown value type '" + args[2] +
                              "' (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY, REG_NONE)");
    std::string data;
    std::string error;
    // Everything after TYPE is DATA; EncodeValue fills data with the bytes to store or error with
    // the reason.
    if (!EncodeValue(type, Arguments(args.begin() + 3, args.end()), data, error)) return UsageError(group, error);
    mfpaddress::PrinterInUse printer;
    if (!printer.Open(args[0].c_str()))
        return Failure("cannot open the printer " + args[0] + ": " + DescribeError(GetLastError()));
    const DWORD status = SetPrinterDataA(printer.Handle(), args[1].data(), type, reinterpret_cast<LPBYTE>(data.data()),
                                         static_cast<DWORD>(data.size()));
    if (status != ERROR_SUCCESS)
        return Failure("cannot write \"" + args[1] + "\" of " + args[0] + ": " + DescribeError(status));
    return kExitOk;
}

// Removes one named value; a spooler failure is reported with its status code.
int Delete(const CommandGroup &group, Arguments args)
{
    if (args.size() != 2) return UsageError(group, "printer data delete takes NAME VALUE");
    mfpaddress::PrinterInUse printer;
    if (!printer.Open(args[0].c_str()))
        return Failure("cannot open the printer " + args[0] + ": " + DescribeError(GetLastError()));
    const DWORD status = DeletePrinterDataA(printer.Handle(), args[1].data());
    if (status != ERROR_SUCCESS)
        return Failure("cannot delete \"" + args[1] + "\" of " + args[0] + ": " + DescribeError(status));
    return kExitOk;
}

}  // namespace

int PrinterData(const CommandGroup &group, Arguments args)
{
    if (args.empty()) return UsageError(group, "printer data needs get, set or delete");
    const std::string verb = args[0];
    // The verb is dropped so each handler sees NAME first.
    args.erase(args.begin());
    if (verb == "get") return Get(group, args);
    if (verb == "set") return Set(group, args);
    if (verb == "delete") return Delete(group, args);
    return UsageError(group, "unknown printer data subcommand '" + verb + "'");
}

}  // namespace mfpctl
