// mfpctl reg: query, set, delete, import and export registry keys and values.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "tools/json/json_writer.h"
#include "registry_value.h"
#include "mfpwin.h"
#include "common/ascii_case.h"

using namespace mfpctl;

namespace {

// Implements the "reg" command group. RunReg takes the first argument as the subcommand and hands
// the rest to Query, Set, Delete, Import or Export. Each of these checks its argument count, turns
// KEY into a root handle and a path with ParseKeyName, and calls the registry API or the Mfp
// import and export functions. A failing LSTATUS becomes a message through StatusText and
// KeyFailure. Value bytes are encoded and printed by the registry_value codec. kRegGroup is
// declared here so that the subcommands can pass it to UsageError before its definition at the
// end, where it joins RunReg to this usage text.
extern const CommandGroup kRegGroup;

// The usage text kRegGroup carries. Its rules for types, numbers, lists and bytes are the ones
// EncodeValue and ParseRegistryNumber apply.
const char kRegUsage[] =
    "usage: mfpctl reg query KEY [VALUE] [--json]\n"
    "       mfpctl reg set KEY VALUE TYPE [DATA...]\n"
    "       mfpctl reg delete KEY [VALUE]\n"
    "       mfpctl reg import FILE\n"
    "       mfpctl reg export KEY FILE [--utf8|--regedit4]\n"
    "\n"
    "KEY    ROOT\\path\\to\\key, ROOT one of HKLM (HKEY_LOCAL_MACHINE), HKCU (HKEY_CURRENT_USER),\n"
    "       HKU (HKEY_USERS), HKCR (HKEY_CLASSES_ROOT). Quote it: the shell eats backslashes.\n"
    "VALUE  a value name; an empty argument (\"\") is the key's default value.\n"
    "TYPE   REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ (one DATA word per item; \\0 also separates\n"
    "       items), REG_DWORD and REG_QWORD (decimal or 0x-hexadecimal; 010 is ten), REG_BINARY\n"
    "       (hex digits, e.g. 0aff or 0a,ff), REG_NONE (no DATA). The same for printer data.\n"
    "\n"
    "query   shows the key's values and subkeys, or one value; --json for JSON.\n"
    "set     creates the key when missing and sets the value.\n"
    "delete  removes the value, or the key with everything below it.\n"
    "import  applies a .reg file (REGEDIT4 or 5.00, UTF-16 or UTF-8); a malformed file\n"
    "        is refused with its line number and changes nothing.\n"
    "export  writes the key with everything below it as a .reg file: UTF-16 \"5.00\" by\n"
    "        default, as the registry editor writes it; --utf8 for the same in UTF-8,\n"
    "        --regedit4 for the older 8-bit form.\n"
    "\n"
    "The registry lives in the emulated root named by MFP_ROOT.\n";

// Turns the codes the registry calls here can return into short phrases. Any other code is printed
// as "error " followed by its decimal value.
std::string StatusText(LSTATUS status)
{
    switch (status) {
    case ERROR_FILE_NOT_FOUND: return "not found";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_KEY_DELETED: return "the key was deleted";
    // Both codes share one text because either can come from a bad name or an over-deep path.
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return "invalid name (empty, over 255 characters, with a NUL or a line break) or a path deeper than 512 levels";
    case ERROR_INVALID_DATA: return "a name with a line break cannot be written to a .reg file";
    case ERROR_CANTOPEN: return "cannot open the registry store";
    case ERROR_CANTWRITE: return "cannot write the registry store";
    case ERROR_BADDB: return "the registry store is damaged";
    default: return "error " + std::to_string(status);
    }
}

// The result of ParseKeyName. root is passed to the registry calls. rootName is the long form even
// when the short one was typed. path is the text after the first backslash, unchanged.
struct KeyName {
    HKEY root = nullptr;
    std::string rootName;  // canonical long form
    std::string path;      // below the root, may be empty
};

// Upper-cases only the part before the first backslash and compares it with each short and long
// root name. So "hklm\Software" and "HKEY_LOCAL_MACHINE\Software" both give root
// HKEY_LOCAL_MACHINE, rootName "HKEY_LOCAL_MACHINE" and path "Software". The path keeps its case
// and is not checked here. On an unknown root it returns false and leaves key as it was.
bool ParseKeyName(const std::string &text, KeyName &key)
{
    static const struct {
        const char *shortName;
        const char *longName;
        HKEY root;
    } kRoots[] = {
        {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKU", "HKEY_USERS", HKEY_USERS},
        {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    };
    // Without a backslash, substr(0, npos) takes the whole text, so "HKCU" alone names the root
    // with an empty path.
    size_t slash = text.find('\\');
    const std::string first = mfpcommon::AsciiUpperCopy(text.substr(0, slash));
    for (const auto &root : kRoots) {
        if (first == root.shortName || first == root.longName) {
            key.root = root.root;
            key.rootName = root.longName;
            // A trailing backslash, as in "HKCU\", also leaves the path empty.
            key.path = slash == std::string::npos ? "" : text.substr(slash + 1);
            return true;
        }
    }
    return false;
}

// One value as read: its name, its type code and its raw stored bytes.
struct Value {
    std::string name;
    DWORD type;
    std::string data;
};

// Writes {"name", "type", "data"}. WriteValueJson shapes data by type: a number, an array of
// strings or a hexadecimal string.
void WriteValue(mfpjson::JsonWriter &json, const Value &value)
{
    json.BeginObject().Member("name", value.name).Member("type", ValueTypeName(value.type)).Key("data");
    WriteValueJson(json, value.type, value.data);
    json.EndObject();
}

// Starts with a zero-size buffer. RegQueryValueExA then answers ERROR_MORE_DATA with the size it
// needs. The loop grows the buffer to that size and asks again, which also covers a value that
// grew between two calls. An empty value succeeds on the first call.
LSTATUS ReadValue(HKEY key, const std::string &name, Value &value)
{
    DWORD size = 0;
    LSTATUS status;
    do {
        value.data.resize(size);
        status = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE *>(value.data.data()),
                                  &size);
    } while (status == ERROR_MORE_DATA);
    // Trims to the byte count the last call reported, which can be less than the buffer if the
    // value shrank meanwhile.
    value.data.resize(size);
    value.name = name;
    return status;
}

// Sizes one buffer for names and one for data from the longest ones RegQueryInfoKeyA reports. It
// then enumerates values by index until ERROR_NO_MORE_ITEMS, and subkeys the same way. It appends
// to values and subkeys and returns the first status other than success or end of items.
LSTATUS ReadAll(HKEY key, std::vector<Value> &values, std::vector<std::string> &subkeys)
{
    DWORD valueCount = 0, maxName = 0, maxData = 0, subkeyCount = 0, maxSubkey = 0;
    LSTATUS status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeyCount, &maxSubkey, nullptr, &valueCount,
                                      &maxName, &maxData, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return status;
    for (DWORD index = 0;; ++index) {
        // The reported longest name excludes its terminating NUL, hence the extra character.
        std::string name(maxName + 1, '\0');
        std::string data(maxData, '\0');
        DWORD nameSize = maxName + 1;
        DWORD dataSize = maxData;
        DWORD type = 0;
        status = RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &type,
                               reinterpret_cast<BYTE *>(data.data()), &dataSize);
        if (status == ERROR_MORE_DATA)  // changed meanwhile: read again with the new sizes
            return ReadAll(key, values, subkeys);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return status;
        // On success nameSize is the character count without the NUL, so the string keeps only the
        // name.
        name.resize(nameSize);
        data.resize(dataSize);
        values.push_back(Value{name, type, data});
    }
    for (DWORD index = 0;; ++index) {
        // Subkey names are bounded by MFP_REG_MAX_KEY_NAME; one more character holds the NUL.
        char name[MFP_REG_MAX_KEY_NAME + 1];
        DWORD nameSize = sizeof name;
        status = RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return status;
        subkeys.emplace_back(name, nameSize);
    }
    return ERROR_SUCCESS;
}

// Prefixes the KEY as the user typed it, e.g. "hkcu\x: not found".
int KeyFailure(const std::string &keyText, LSTATUS status) { return Failure(keyText + ": " + StatusText(status)); }

// Takes --json out first, so it may stand anywhere among the arguments. With VALUE it prints just
// that value. Without VALUE it prints every value, then every subkey. The key is closed as soon as
// it has been read, before any output.
int Query(Arguments args)
{
    const bool json = TakeFlag(args, "--json");
    if (args.empty() || args.size() > 2) return UsageError(kRegGroup, "reg query needs KEY and at most one VALUE");
    KeyName name;
    if (!ParseKeyName(args[0], name)) return UsageError(kRegGroup, "unknown root key in '" + args[0] + "'");
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(name.root, name.path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) return KeyFailure(args[0], status);
    // Built from the long root name, so "hkcu\Software" is printed as
    // "HKEY_CURRENT_USER\Software".
    const std::string fullName = name.rootName + (name.path.empty() ? "" : "\\" + name.path);
    if (args.size() == 2) {
        Value value;
        // An empty argument ("") reads the key's default value.
        status = ReadValue(key, args[1], value);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) return Failure(fullName + " value '" + args[1] + "': " + StatusText(status));
        if (json) {
            mfpjson::JsonWriter out;
            WriteValue(out, value);
            std::cout << out.Text() << "\n";
        } else {
            // ShowValue gives a number in decimal, a list joined with \0 and bytes as hexadecimal.
            std::cout << ShowValue(value.type, value.data) << "\n";
        }
        return kExitOk;
    }
    std::vector<Value> values;
    std::vector<std::string> subkeys;
    status = ReadAll(key, values, subkeys);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return KeyFailure(args[0], status);
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("key", fullName).Key("values").BeginArray();
        for (const Value &value : values) WriteValue(out, value);
        out.EndArray().Key("subkeys").BeginArray();
        for (const auto &subkey : subkeys) out.String(subkey);
        std::cout << out.EndArray().EndObject().Text() << "\n";
        return kExitOk;
    }
    std::cout << fullName << "\n";
    // Each value as name, type and shown data, separated by four spaces. The unnamed default value
    // is shown as (Default).
    for (const Value &value : values)
        std::cout << "    " << (value.name.empty() ? "(Default)" : value.name) << "    " << ValueTypeName(value.type)
                  << "    " << ShowValue(value.type, value.data) << "\n";
    // A blank line separates values from subkeys, but only when there are subkeys.
    if (!subkeys.empty()) std::cout << "\n";
    for (const auto &subkey : subkeys) std::cout << fullName << "\\" << subkey << "\n";
    return kExitOk;
}

// Parses TYPE and encodes every DATA word before touching the registry, so a bad TYPE or DATA
// creates no key. For example, "set HKCU\x n dword 0x10" stores the four bytes 10 00 00 00.
// RegCreateKeyExA opens the key or creates it when missing.
int Set(Arguments args)
{
    if (args.size() < 3) return UsageError(kRegGroup, "reg set needs KEY VALUE TYPE DATA");
    KeyName name;
    if (!ParseKeyName(args[0], name)) return UsageError(kRegGroup, "unknown root key in '" + args[0] + "'");
    DWORD type = 0;
    if (!ParseValueType(args[2], type)) return UsageError(kRegGroup, "unknown value type '" + args[2] + "'");
    std::string bytes;
    std::string problem;
    // Every argument after TYPE is a DATA word; EncodeValue decides how many the type takes.
    if (!EncodeValue(type, Arguments(args.begin() + 3, args.end()), bytes, problem))
        return UsageError(kRegGroup, problem);
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(name.root, name.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return KeyFailure(args[0], status);
    status = RegSetValueExA(key, args[1].c_str(), 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? kExitOk : KeyFailure(args[0], status);
}

// With VALUE it deletes that one value. A failure to open the key falls through to KeyFailure,
// while a failed value delete names the value. Without VALUE it deletes the key with everything
// below it.
int Delete(Arguments args)
{
    if (args.empty() || args.size() > 2) return UsageError(kRegGroup, "reg delete needs KEY and at most one VALUE");
    KeyName name;
    if (!ParseKeyName(args[0], name)) return UsageError(kRegGroup, "unknown root key in '" + args[0] + "'");
    LSTATUS status;
    if (args.size() == 2) {
        HKEY key = nullptr;
        status = RegOpenKeyExA(name.root, name.path.c_str(), 0, KEY_SET_VALUE, &key);
        if (status == ERROR_SUCCESS) {
            status = RegDeleteValueA(key, args[1].c_str());
            RegCloseKey(key);
            if (status != ERROR_SUCCESS) return Failure(args[0] + " value '" + args[1] + "': " + StatusText(status));
        }
    } else {
        // Both "HKLM" and "HKLM\" have an empty path and are refused here.
        if (name.path.empty()) return Failure("a root key cannot be deleted");
        status = RegDeleteTreeA(name.root, name.path.c_str());
    }
    return status == ERROR_SUCCESS ? kExitOk : KeyFailure(args[0], status);
}

int Import(Arguments args)
{
    if (args.size() != 1) return UsageError(kRegGroup, "reg import needs FILE");
    // Starts empty so that the test below can tell whether MfpRegImportFileA wrote a message; if
    // it did not, StatusText of the status is used instead.
    char error[512] = "";
    LSTATUS status = MfpRegImportFileA(args[0].c_str(), error, sizeof error);
    if (status != ERROR_SUCCESS)
        return Failure(args[0] + ": " + (*error ? error : StatusText(status)) + "; nothing was changed");
    return kExitOk;
}

// The UTF-16 5.00 form is the default. --utf8 and --regedit4 exclude each other, and both flags
// are taken out before the arguments are counted.
int Export(Arguments args)
{
    DWORD format = MFP_REGFILE_UNICODE;
    if (TakeFlag(args, "--utf8")) format = MFP_REGFILE_UTF8;
    if (TakeFlag(args, "--regedit4")) {
        if (format != MFP_REGFILE_UNICODE) return UsageError(kRegGroup, "choose one of --utf8 and --regedit4");
        format = MFP_REGFILE_REGEDIT4;
    }
    if (args.size() != 2) return UsageError(kRegGroup, "reg export needs KEY and FILE");
    KeyName name;
    if (!ParseKeyName(args[0], name)) return UsageError(kRegGroup, "unknown root key in '" + args[0] + "'");
    LSTATUS status = MfpRegExportFileA(name.root, name.path.c_str(), args[1].c_str(), format);
    // For export, ERROR_CANTWRITE is reported against FILE, not against KEY as StatusText would
    // word it.
    if (status == ERROR_CANTWRITE) return Failure(args[1] + ": cannot write the file");
    return status == ERROR_SUCCESS ? kExitOk : KeyFailure(args[0], status);
}

// Copies the arguments after the subcommand word and dispatches on that word; an unknown word is a
// usage error.
int RunReg(const Arguments &args)
{
    if (args.empty()) return UsageError(kRegGroup, "reg needs a command");
    const std::string command = args[0];
    Arguments rest(args.begin() + 1, args.end());
    if (command == "query") return Query(rest);
    if (command == "set") return Set(rest);
    if (command == "delete") return Delete(rest);
    if (command == "import") return Import(rest);
    if (command == "export") return Export(rest);
    return UsageError(kRegGroup, "unknown reg command '" + command + "'");
}

// Name, one-line summary, usage text and handler of the group.
const CommandGroup kRegGroup{"reg", "query, set, delete, import and export registry keys", kRegUsage, RunReg};

}  // namespace

// Registers the group with the mfpctl command table.
MFPCTL_COMMAND_GROUP(kRegGroup);
