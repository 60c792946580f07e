// mfpctl ipx: the IPX emulation of the root: the machine's IPX address, the name-space
// providers, the SAP service table and the mapping of IPX endpoints to loopback UDP endpoints.
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>

#include "platform/registry_value_read.h"
#include "tools/json/json_writer.h"
#include "mfpwin.h"
#include "mfpwin/winsock.h"
#include "printer_access.h"
#include "command.h"
#include "registry_value.h"
#include "common/ascii_case.h"

using namespace mfpctl;

namespace {

const char *const kUsage = "usage:\n"
                           "  mfpctl ipx enable NET:NODE       give this machine an IPX address (8 and 12 hex digits)\n"
                           "  mfpctl ipx disable               no IPX (the address is removed; the tables stay)\n"
                           "  mfpctl ipx provider add IDENTIFIER [--namespace N] [--disabled]\n"
                           "  mfpctl ipx provider delete IDENTIFIER\n"
                           "  mfpctl ipx service add NAME NET:NODE[:SOCKET] [--type 0x0923]\n"
                           "  mfpctl ipx service delete NAME\n"
                           "  mfpctl ipx map add NET:NODE:SOCKET 127.0.0.1:PORT\n"
                           "  mfpctl ipx map delete NET:NODE:SOCKET\n"
                           "  mfpctl ipx show [--json]         address, providers, services and mapping\n"
                           "\n"
                           "example:\n"
                           "  mfpctl ipx enable 00000001:000000000001\n"
                           "  mfpctl ipx provider add \"Novell IPX/SPX SAP Name Provider\" --namespace 1\n"
                           "  mfpctl ipx service add LUMORA1 0000000A:00C0A8010203\n"
                           "  mfpctl ipx map add 0000000A:00C0A8010203:1A0B 127.0.0.1:40123\n";

// Declared ahead so kGroup can name it; it is defined below, after the subcommands it calls.
int Run(const Arguments &args);

const CommandGroup kGroup{"ipx", "the IPX emulation: address, providers, SAP services, mapping", kUsage, Run};
MFPCTL_COMMAND_GROUP(kGroup);

// True only when count characters starting at from are all hex digits. A text too short for the
// span fails first, so the loop never reads past its end. Characters are cast to unsigned char
// because isxdigit is undefined for negative values.
bool IsHex(const std::string &text, size_t from, size_t count)
{
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "net:node", or with socket "net:node:socket" (1 to 4 hex digits).
bool IsIpxText(const std::string &text, bool socketAllowed, bool socketRequired)
{
    // The fixed part is 21 characters: 8 hex digits, ':' and 12 hex digits, as in
    // 00000001:000000000001. Anything shorter, or with the colon elsewhere, fails here.
    if (!IsHex(text, 0, 8) || text.size() < 21 || text[8] != ':' || !IsHex(text, 9, 12)) return false;
    // Exactly 21 characters means no socket, which passes for enable and service add but not for
    // map.
    if (text.size() == 21) return !socketRequired;
    // A socket adds ':' and 1 to 4 hex digits, so the whole text is 23 to 26 characters;
    // 0000000A:00C0A8010203:1A0B is 26.
    return socketAllowed && text[21] == ':' && text.size() >= 23 && text.size() <= 26 &&
           IsHex(text, 22, text.size() - 22);
}

// The mapping's value names carry the socket as 4 upper-case hex digits.
std::string MappingName(const std::string &text)
{
    // Net and node are upper-cased and the socket is re-printed as 4 upper-case digits, so
    // different spellings of one endpoint name the same registry value: 0000000a:00c0a8010203:a
    // becomes 0000000A:00C0A8010203:000A.
    const std::string name = mfpcommon::AsciiUpperCopy(text.substr(0, 21));
    // The text has passed IsIpxText with a socket, so at most 4 hex digits follow position 22 and
    // the value is at most 0xFFFF; the 8-byte buffer holds ':', 4 digits and the terminator.
    const unsigned long socket = std::stoul(text.substr(22), nullptr, 16);
    char digits[8];
    std::snprintf(digits, sizeof digits, ":%04lX", socket);
    return name + digits;
}

LSTATUS SetText(HKEY key, const char *name, const std::string &text)
{
    // The size counts the terminating null, since REG_SZ data includes it.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LSTATUS SetDword(HKEY key, const char *name, DWORD value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
}

std::vector<std::string> SubkeyNames(const char *path)
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    // A key that cannot be opened yields no names, so callers see an empty catalog or table rather
    // than an error.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    char name[MFP_REG_MAX_KEY_NAME + 1];
    DWORD length = sizeof name;
    // RegEnumKeyExA takes the buffer size in characters and replaces it with the length of the
    // name it read. That is why length is reset before each index and each name is copied with
    // that length.
    for (DWORD i = 0; RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        names.emplace_back(name, length);
    RegCloseKey(key);
    return names;
}

// Creates the key at path under HKEY_LOCAL_MACHINE if it is absent, then writes the texts and then
// the numbers. The first failure skips the later writes and is reported with what. The key is
// closed either way, and values written before a failure stay.
int WriteValues(const std::string &path, const std::string &what,
                const std::vector<std::pair<const char *, std::string>> &texts,
                const std::vector<std::pair<const char *, DWORD>> &numbers)
{
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return Failure("cannot write " + what + ": " + DescribeError(status));
    for (const auto &[name, text] : texts)
        if (status == ERROR_SUCCESS) status = SetText(key, name, text);
    for (const auto &[name, number] : numbers)
        if (status == ERROR_SUCCESS) status = SetDword(key, name, number);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return Failure("cannot write " + what + ": " + DescribeError(status));
    return kExitOk;
}

// Only the address value is written, stored exactly as typed, without changing its case.
int Enable(const Arguments &args)
{
    if (args.size() != 1 || !IsIpxText(args[0], false, false))
        return UsageError(kGroup, "ipx enable takes one NET:NODE (8 and 12 hex digits)");
    if (int result = WriteValues(MFP_IPX_KEY, "the IPX address", {{"LocalAddress", args[0]}}, {}); result != kExitOk)
        return result;
    std::cout << "IPX address " << args[0] << "\n";
    return kExitOk;
}

// Succeeds even when the key or value does not exist, so disabling twice is not an error. The
// provider, service and mapping keys are left untouched.
int Disable(const Arguments &args)
{
    if (!args.empty()) return UsageError(kGroup, "ipx disable takes no arguments");
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, MFP_IPX_KEY, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "LocalAddress");
        RegCloseKey(key);
    }
    std::cout << "IPX disabled\n";
    return kExitOk;
}

// Providers are numbered subkeys of the catalog, as the system keeps them.
std::string ProviderKeyOf(const std::string &identifier)
{
    for (const std::string &name : SubkeyNames(MFP_NAMESPACE_CATALOG_KEY)) {
        HKEY key = nullptr;
        const std::string path = std::string(MFP_NAMESPACE_CATALOG_KEY) + "\\" + name;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        const bool same = mfpcommon::EqualsAsciiNoCase(
            mfpwin::ReadRegistryText(key, "DisplayString", mfpwin::TextTypes::Plain).value_or(""), identifier);
        RegCloseKey(key);
        if (same) return path;
    }
    return "";
}

// Takes args by value because the verb and the options are erased from it. Options are taken
// before the count check, so they may appear anywhere after the verb.
int Provider(Arguments args)
{
    if (args.empty()) return UsageError(kGroup, "ipx provider needs add or delete");
    const std::string verb = args[0];
    args.erase(args.begin());
    if (verb == "add") {
        std::string nameSpace = "1";
        DWORD nameSpaceNumber = 0;
        TakeOption(args, "--namespace", nameSpace);
        const bool disabled = TakeFlag(args, "--disabled");
        // An empty identifier or a --namespace that does not parse as a DWORD is a usage error.
        // Identifiers are matched without regard to case, so 'abc' and 'ABC' cannot both be added.
        if (args.size() != 1 || args[0].empty() || !ParseDword(nameSpace, nameSpaceNumber))
            return UsageError(kGroup, "ipx provider add takes one IDENTIFIER [--namespace N] [--disabled]");
        if (!ProviderKeyOf(args[0]).empty()) return Failure("the provider '" + args[0] + "' exists already");
        const std::vector<std::string> names = SubkeyNames(MFP_NAMESPACE_CATALOG_KEY);
        unsigned long next = 1;
        // The new subkey number is one more than the largest decimal name present, and at least 1;
        // names that are not decimal count as 0. With 000000000001 and 000000000007 present, the
        // new key is 000000000008, printed below as 12 zero-padded digits.
        for (const std::string &name : names) next = std::max(next, std::strtoul(name.c_str(), nullptr, 10) + 1);
        char number[16];
        std::snprintf(number, sizeof number, "%012lu", next);
        const std::string path = std::string(MFP_NAMESPACE_CATALOG_KEY) + "\\" + number;
        // A new provider is enabled unless --disabled is given, and is written with version 1.
        if (int result =
                WriteValues(path, "the provider", {{"DisplayString", args[0]}},
                            {{"SupportedNameSpace", nameSpaceNumber}, {"Enabled", disabled ? 0u : 1u}, {"Version", 1}});
            result != kExitOk)
            return result;
        std::cout << "added provider " << args[0] << "\n";
        return kExitOk;
    }
    if (verb == "delete") {
        if (args.size() != 1) return UsageError(kGroup, "ipx provider delete takes one IDENTIFIER");
        const std::string path = ProviderKeyOf(args[0]);
        if (path.empty()) return Failure("no provider '" + args[0] + "'");
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
        std::cout << "deleted provider " << args[0] << "\n";
        return kExitOk;
    }
    return UsageError(kGroup, "unknown ipx provider subcommand '" + verb + "'");
}

int Service(Arguments args)
{
    if (args.empty()) return UsageError(kGroup, "ipx service needs add or delete");
    const std::string verb = args[0];
    args.erase(args.begin());
    if (verb == "add") {
        std::string typeText = "0x0923";
        TakeOption(args, "--type", typeText);
        char *end = nullptr;
        // Base 0 lets --type be written as hex with 0x, as octal with a leading 0, or as decimal,
        // so 0x0923 and 2339 give the same type. Trailing characters or values above 0xFFFF are
        // refused.
        const unsigned long type = std::strtoul(typeText.c_str(), &end, 0);
        if (typeText.empty() || *end != '\0' || type > 0xFFFF) return UsageError(kGroup, "--type takes 0 to 0xFFFF");
        // A backslash in NAME would make a nested key path under the services key, so it is
        // refused; the name becomes the subkey name as given.
        if (args.size() != 2 || args[0].empty() || args[0].size() > 47 || args[0].find('\\') != std::string::npos ||
            !IsIpxText(args[1], true, false))
            return UsageError(kGroup, "ipx service add takes NAME (1 to 47 characters) and NET:NODE[:SOCKET]");
        const std::string path = std::string(MFP_IPX_SERVICES_KEY) + "\\" + args[0];
        if (int result = WriteValues(path, "the service", {{"Address", args[1]}}, {{"Type", type}}); result != kExitOk)
            return result;
        std::cout << "added service " << args[0] << "\n";
        return kExitOk;
    }
    if (verb == "delete") {
        if (args.size() != 1 || args[0].empty() || args[0].find('\\') != std::string::npos)
            return UsageError(kGroup, "ipx service delete takes one NAME");
        const std::string path = std::string(MFP_IPX_SERVICES_KEY) + "\\" + args[0];
        // Any failure of the tree delete, including a key that does not exist, is reported as no
        // such service.
        if (RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str()) != ERROR_SUCCESS)
            return Failure("no service '" + args[0] + "'");
        std::cout << "deleted service " << args[0] << "\n";
        return kExitOk;
    }
    return UsageError(kGroup, "unknown ipx service subcommand '" + verb + "'");
}

bool IsUdpEndpoint(const std::string &text)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    in_addr host;
    const std::string port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5 || inet_pton(AF_INET, text.substr(0, colon).c_str(), &host) != 1) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long number = std::stoul(port);
    return number >= 1 && number <= 65535;
}

int Map(Arguments args)
{
    if (args.empty()) return UsageError(kGroup, "ipx map needs add or delete");
    const std::string verb = args[0];
    args.erase(args.begin());
    if (verb == "add") {
        if (args.size() != 2 || !IsIpxText(args[0], true, true) || !IsUdpEndpoint(args[1]))
            return UsageError(kGroup, "ipx map add takes NET:NODE:SOCKET and IPV4:PORT");
        // All mappings are values of one key: the name is the normalized IPX endpoint and the data
        // is the UDP endpoint as typed, so adding an endpoint again replaces its target.
        if (int result =
                WriteValues(MFP_IPX_ENDPOINTS_KEY, "the mapping", {{MappingName(args[0]).c_str(), args[1]}}, {});
            result != kExitOk)
            return result;
        std::cout << "mapped " << MappingName(args[0]) << " to " << args[1] << "\n";
        return kExitOk;
    }
    if (verb == "delete") {
        if (args.size() != 1 || !IsIpxText(args[0], true, true))
            return UsageError(kGroup, "ipx map delete takes NET:NODE:SOCKET");
        HKEY key = nullptr;
        LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, 0, KEY_ALL_ACCESS, &key);
        if (status == ERROR_SUCCESS) {
            // The value name is normalized the same way as in add, so deletion works whatever case
            // or socket width is typed. A missing key or value is reported as no mapping.
            status = RegDeleteValueA(key, MappingName(args[0]).c_str());
            RegCloseKey(key);
        }
        if (status != ERROR_SUCCESS) return Failure("no mapping for " + MappingName(args[0]));
        std::cout << "deleted mapping " << MappingName(args[0]) << "\n";
        return kExitOk;
    }
    return UsageError(kGroup, "unknown ipx map subcommand '" + verb + "'");
}

// Reads the address, the providers, the services and the mapping from the registry, each empty
// when its key cannot be opened, then prints them as one JSON object or as text.
int Show(Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (!args.empty()) return UsageError(kGroup, "ipx show takes only --json");
    std::string local;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, MFP_IPX_KEY, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        local = mfpwin::ReadRegistryText(key, "LocalAddress", mfpwin::TextTypes::Plain).value_or("");
        RegCloseKey(key);
    }
    // One shape serves all three lists. For providers, detail holds active or disabled and number
    // holds the namespace; for services, detail holds the address and number the type; for the
    // mapping, number is unused.
    struct Row {
        std::string name, detail;
        DWORD number;
    };
    std::vector<Row> providers, services, mapping;
    for (const std::string &name : SubkeyNames(MFP_NAMESPACE_CATALOG_KEY)) {
        const std::string path = std::string(MFP_NAMESPACE_CATALOG_KEY) + "\\" + name;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        // A provider without an Enabled value is shown as active, and one without
        // SupportedNameSpace as namespace 0.
        providers.push_back({mfpwin::ReadRegistryText(key, "DisplayString", mfpwin::TextTypes::Plain).value_or(""),
                             mfpwin::ReadRegistryDword(key, "Enabled").value_or(1) ? "active" : "disabled",
                             mfpwin::ReadRegistryDword(key, "SupportedNameSpace").value_or(0)});
        RegCloseKey(key);
    }
    for (const std::string &name : SubkeyNames(MFP_IPX_SERVICES_KEY)) {
        const std::string path = std::string(MFP_IPX_SERVICES_KEY) + "\\" + name;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        services.push_back({name, mfpwin::ReadRegistryText(key, "Address", mfpwin::TextTypes::Plain).value_or(""),
                            mfpwin::ReadRegistryDword(key, "Type").value_or(0)});
        RegCloseKey(key);
    }
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, MFP_IPX_ENDPOINTS_KEY, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char name[MFP_REG_MAX_KEY_NAME + 1];
        // length is reset on each index because RegEnumValueA overwrites it with the length of the
        // name read; enumeration stops at the first index that does not succeed.
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            mapping.push_back({std::string(name, length),
                               mfpwin::ReadRegistryText(key, name, mfpwin::TextTypes::Plain).value_or(""), 0});
        }
        RegCloseKey(key);
    }
    if (json) {
        mfpjson::JsonWriter out;
        // An empty or missing address is written as null rather than as an empty string.
        out.BeginObject().Key("address").StringOrNull(!local.empty(), local);
        out.Key("providers").BeginArray();
        for (const Row &row : providers)
            out.BeginObject()
                .Member("identifier", row.name)
                .Key("namespace")
                .Int(row.number)
                .Member("active", row.detail == "active")
                .EndObject();
        out.EndArray().Key("services").BeginArray();
        for (const Row &row : services)
            out.BeginObject()
                .Member("name", row.name)
                .Key("type")
                .Int(row.number)
                .Member("address", row.detail)
                .EndObject();
        out.EndArray().Key("mapping").BeginArray();
        for (const Row &row : mapping) out.BeginObject().Member("ipx", row.name).Member("udp", row.detail).EndObject();
        std::cout << out.EndArray().EndObject().Text() << "\n";
        return kExitOk;
    }
    std::cout << "address: " << (local.empty() ? "none (IPX is off)" : local) << "\nproviders:\n";
    for (const Row &row : providers)
        std::cout << "  " << row.name << "  namespace " << row.number << ", " << row.detail << "\n";
    std::cout << "services:\n";
    char type[16];
    for (const Row &row : services) {
        // Types print as 4 upper-case hex digits, the same form as the --type default 0x0923.
        std::snprintf(type, sizeof type, "0x%04X", static_cast<unsigned>(row.number));
        std::cout << "  " << row.name << "  " << row.detail << "  type " << type << "\n";
    }
    std::cout << "mapping:\n";
    for (const Row &row : mapping) std::cout << "  " << row.name << " -> " << row.detail << "\n";
    return kExitOk;
}

// Hands everything after the subcommand word to its handler; only the first word is matched,
// exactly and case-sensitively.
int Run(const Arguments &args)
{
    if (args.empty()) return UsageError(kGroup, "ipx needs a subcommand");
    const Arguments rest(args.begin() + 1, args.end());
    if (args[0] == "enable") return Enable(rest);
    if (args[0] == "disable") return Disable(rest);
    if (args[0] == "provider") return Provider(rest);
    if (args[0] == "service") return Service(rest);
    if (args[0] == "map") return Map(rest);
    if (args[0] == "show") return Show(rest);
    return UsageError(kGroup, "unknown ipx subcommand '" + args[0] + "'");
}

}  // namespace
