// mfpctl port add|list|delete: standard TCP/IP ports, kept where the port monitor keeps them.
#include <arpa/inet.h>

#include <cstring>

#include <iostream>

#include "platform/registry_value_read.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "command.h"
#include "registry_value.h"

using namespace mfpctl;

namespace {

// Each port is a subkey of this key under HKEY_LOCAL_MACHINE, named by the port name.
constexpr const char *kPortsKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";
// Protocol values: raw printing on the port number, or LPR to a queue.
constexpr DWORD kProtocolRaw = 1;
constexpr DWORD kProtocolLpr = 2;

const char *const kUsage = "usage:\n"
                           "  mfpctl port add NAME (--ip ADDRESS | --host HOSTNAME) [--port-number 9100]\n"
                           "                       [--community public] [--lpr QUEUE]\n"
                           "      A standard TCP/IP port (raw printing on the port number, or LPR to QUEUE).\n"
                           "  mfpctl port list [--json]\n"
                           "  mfpctl port delete NAME\n"
                           "\n"
                           "example:\n"
                           "  mfpctl port add IP_10.0.0.5 --ip 10.0.0.5 --community private\n";

int Run(const Arguments &args);

const CommandGroup kGroup{"port", "standard TCP/IP printer ports", kUsage, Run};
MFPCTL_COMMAND_GROUP(kGroup);

bool IsNumericAddress(const std::string &text)
{
    // scratch holds 16 bytes, room for an IPv6 address; only whether the parse succeeds is used.
    unsigned char scratch[16];
    return inet_pton(AF_INET, text.c_str(), scratch) == 1 || inet_pton(AF_INET6, text.c_str(), scratch) == 1;
}

// Callers refuse names with a backslash, so the path names one subkey directly under kPortsKey.
std::string PortKeyPath(const std::string &name) { return std::string(kPortsKey) + "\\" + name; }

LSTATUS SetText(HKEY key, const char *name, const std::string &text)
{
    // The size counts the terminating zero, so an empty text is stored as one zero byte.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LSTATUS SetDword(HKEY key, const char *name, DWORD value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
}

// These defaults apply when an option is absent: community public, port 9100, and no queue, which
// means raw printing.
struct PortSettings {
    std::string ip, host, community = "public", queue;
    DWORD portNumber = 9100;
};

// The values the port monitor keeps for a port; the address that is not used stays empty.
LSTATUS WritePort(HKEY key, const PortSettings &port)
{
    // Every value is written even after one fails, and the first failure in this order is
    // returned. Protocol is LPR when a queue is given and raw otherwise.
    const LSTATUS results[] = {
        SetDword(key, "Protocol", port.queue.empty() ? kProtocolRaw : kProtocolLpr),
        SetDword(key, "Version", 2),
        SetText(key, "HostName", port.host),
        SetText(key, "IPAddress", port.ip),
        SetText(key, "HWAddress", ""),
        SetDword(key, "PortNumber", port.portNumber),
        SetText(key, "Queue", port.queue),
        SetDword(key, "Double Spool", 0),
        SetText(key, "SNMP Community", port.community),
        SetDword(key, "SNMP Enabled", 1),
        SetDword(key, "SNMP Index", 1),
    };
    for (LSTATUS status : results)
        if (status != ERROR_SUCCESS) return status;
    return ERROR_SUCCESS;
}

int Add(Arguments args)
{
    PortSettings port;
    std::string portNumber;
    const bool hasIp = TakeOption(args, "--ip", port.ip);
    const bool hasHost = TakeOption(args, "--host", port.host);
    TakeOption(args, "--community", port.community);
    TakeOption(args, "--lpr", port.queue);
    // Only a given --port-number is checked. "0" and "70000" parse but are refused, and so is a
    // non-number.
    if (TakeOption(args, "--port-number", portNumber) &&
        (!ParseDword(portNumber, port.portNumber) || port.portNumber == 0 || port.portNumber > 65535))
        return UsageError(kGroup, "--port-number takes a number from 1 to 65535");
    // With more than one argument, the second one is named as unexpected.
    if (args.size() != 1)
        return UsageError(kGroup, args.empty() ? "port add needs a NAME" : "unexpected argument '" + args[1] + "'");
    const std::string name = args[0];
    // A backslash would make the name a path to a deeper subkey.
    if (name.empty() || name.size() > MFP_REG_MAX_KEY_NAME || name.find('\\') != std::string::npos)
        return UsageError(kGroup, "a port NAME is 1 to 255 characters without '\\'");
    // Giving both or neither is refused.
    if (hasIp == hasHost) return UsageError(kGroup, "port add needs exactly one of --ip and --host");
    if (hasIp && !IsNumericAddress(port.ip))
        return UsageError(kGroup, "'" + port.ip + "' is not an IPv4 or IPv6 address");
    // --ip is checked by parsing it; --host is checked only for being non-empty.
    if (hasHost && port.host.empty()) return UsageError(kGroup, "--host needs a name");

    HKEY key = nullptr;
    DWORD disposition = 0;
    LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, PortKeyPath(name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                     nullptr, &key, &disposition);
    if (status != ERROR_SUCCESS) return Failure("cannot create the port " + name + ": " + DescribeError(status));
    // An existing key is opened, not created. That port is left as it was, and the add fails.
    if (disposition != REG_CREATED_NEW_KEY) {
        RegCloseKey(key);
        return Failure("the port " + name + " already exists");
    }
    status = WritePort(key, port);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        // A failed write removes the key that was just created, so no half-written port is left
        // behind.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, PortKeyPath(name).c_str());
        return Failure("cannot write the port " + name + ": " + DescribeError(status));
    }
    std::cout << "added port " << name << "\n";
    return kExitOk;
}

int List(Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (!args.empty()) return UsageError(kGroup, "port list takes no arguments");
    HKEY ports = nullptr;
    std::vector<std::string> names;
    // No ports key: no ports. A store that cannot be read is a failure, never an empty list.
    LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPortsKey, 0, KEY_READ, &ports);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return Failure("cannot list the ports: " + DescribeError(status));
    if (status == ERROR_SUCCESS) {
        char name[MFP_REG_MAX_KEY_NAME + 1];
        // length is both in and out: the buffer size going in, the name's length without its zero
        // coming out. That is why it is reset before each call.
        DWORD length = sizeof name;
        for (DWORD i = 0;
             (status = RegEnumKeyExA(ports, i, name, &length, nullptr, nullptr, nullptr, nullptr)) == ERROR_SUCCESS;
             ++i, length = sizeof name)
            names.emplace_back(name, length);
        // Any status but ERROR_NO_MORE_ITEMS ends the walk early and fails the whole list.
        if (status != ERROR_NO_MORE_ITEMS) {
            RegCloseKey(ports);
            return Failure("cannot list the ports: " + DescribeError(status));
        }
    }
    mfpjson::JsonWriter out;
    out.BeginArray();
    std::string text;
    for (const std::string &name : names) {
        HKEY key = nullptr;
        // A port whose key cannot be opened is left out of both outputs.
        if (RegOpenKeyExA(ports, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        const std::string ip = mfpwin::ReadRegistryText(key, "IPAddress").value_or(""),
                          host = mfpwin::ReadRegistryText(key, "HostName").value_or("");
        RegCloseKey(key);
        out.BeginObject().Member("name", name).Member("ip", ip).Member("host", host).EndObject();
        // The text line shows the IP address, or the host name when there is no IP address.
        text += name + "  " + (ip.empty() ? host : ip) + "\n";
    }
    if (ports) RegCloseKey(ports);
    // Only one form is printed: the JSON array on one line, or the text lines.
    std::cout << (json ? out.EndArray().Text() + "\n" : text);
    return kExitOk;
}

int Delete(const Arguments &args)
{
    // An empty name or one with a backslash is refused, so the path names exactly one port key.
    if (args.size() != 1 || args[0].empty() || args[0].find('\\') != std::string::npos)
        return UsageError(kGroup, "port delete takes one NAME");
    // RegDeleteTreeA removes the port key with all its values; a missing port is reported as "no
    // such port".
    if (LSTATUS status = RegDeleteTreeA(HKEY_LOCAL_MACHINE, PortKeyPath(args[0]).c_str()); status != ERROR_SUCCESS)
        return Failure("cannot delete the port " + args[0] + ": " +
                       (status == ERROR_FILE_NOT_FOUND ? "no such port" : DescribeError(status)));
    std::cout << "deleted port " << args[0] << "\n";
    return kExitOk;
}

int Run(const Arguments &args)
{
    if (args.empty()) return UsageError(kGroup, "port needs a subcommand");
    // rest holds the subcommand's arguments, without the subcommand word.
    const Arguments rest(args.begin() + 1, args.end());
    if (args[0] == "add") return Add(rest);
    if (args[0] == "list") return List(rest);
    if (args[0] == "delete") return Delete(rest);
    return UsageError(kGroup, "unknown port subcommand '" + args[0] + "'");
}

}  // namespace
