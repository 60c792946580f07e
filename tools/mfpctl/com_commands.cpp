// mfpctl com: the classes registered with the component object model (HKEY_CLASSES_ROOT\CLSID),
// registering a server library or program and removing a class's registration.

#include <cstring>
#include <iostream>

#include "command.h"
#include "install/registration_steps.h"
#include "platform/registry_value_read.h"
#include "tools/json/json_writer.h"
#include "mfpwin.h"
#include "common/ascii_case.h"

using namespace mfpctl;

namespace {

// Declared first so the group can name it.
int RunCom(const Arguments &arguments);

const CommandGroup kComGroup{
    "com", "registered component classes; register or unregister a server",
    "usage: mfpctl com list [--json]\n"
    "       mfpctl com register FILE\n"
    "       mfpctl com unregister CLSID\n"
    "\n"
    "list        every class of HKEY_CLASSES_ROOT\\CLSID with its in-process server (library)\n"
    "            and local server (command line)\n"
    "register    a file ending in \".dll\" or \".so\" is loaded and its DllRegisterServer called;\n"
    "            any other file is run as a program with \"/regserver\", waited for at most\n"
    "            60 seconds (MFP_REGISTRATION_WAIT_MS: less) as the discovery export waits; a\n"
    "            program still running then is left running and the registration fails\n"
    "unregister  removes the class's key, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}\n"
    "\n"
    "exit: 0 done, 1 failed (no such class, the library or program failed), 2 wrong usage.\n",
    RunCom};

MFPCTL_COMMAND_GROUP(kComGroup);

// The text read from the subkey kind of a class, or an empty string when the subkey cannot be
// opened or yields no text.
std::string ServerOf(HKEY classKey, const char *kind)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(classKey, kind, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();
    std::string value = mfpwin::ReadRegistryText(key, nullptr, mfpwin::TextTypes::Plain).value_or("");
    RegCloseKey(key);
    return value;
}

// The writer is filled only for --json. If CLSID cannot be opened, the list is empty and the exit
// is still 0.
int List(bool json)
{
    HKEY classes = nullptr;
    mfpjson::JsonWriter items;
    items.BeginObject().Key("classes").BeginArray();
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &classes) == ERROR_SUCCESS) {
        char name[MAX_PATH + 1];
        // Enumeration stops at the first index that does not return ERROR_SUCCESS.
        for (DWORD index = 0; RegEnumKeyA(classes, index, name, sizeof name) == ERROR_SUCCESS; ++index) {
            HKEY classKey = nullptr;
            // A class key that cannot be opened is skipped silently.
            if (RegOpenKeyExA(classes, name, 0, KEY_READ, &classKey) != ERROR_SUCCESS) continue;
            const std::string inproc = ServerOf(classKey, "InprocServer32");
            const std::string local = ServerOf(classKey, "LocalServer32");
            // The class key is closed before output, since both server texts are already copied.
            RegCloseKey(classKey);
            if (json) {
                items.BeginObject()
                    .Member("clsid", name)
                    .Member("inprocServer", inproc)
                    .Member("localServer", local)
                    .EndObject();
            } else {
                std::cout << name << "\n";
                if (!inproc.empty()) std::cout << "  in-process  " << inproc << "\n";
                if (!local.empty()) std::cout << "  local       " << local << "\n";
            }
        }
        RegCloseKey(classes);
    }
    if (json) std::cout << items.EndArray().EndObject().Text() << "\n";
    return kExitOk;
}

// The comparison ignores ASCII case, so "X.DLL" counts as a library.
bool EndsWith(const std::string &text, const std::string &suffix)
{
    return mfpcommon::EndsWithAsciiNoCase(text, suffix);
}

// "60 s", or "300 ms" for a wait that is no whole number of seconds.
std::string WaitText(DWORD milliseconds)
{
    // For example 60000 gives "60 s", and 1500 gives "1500 ms".
    return milliseconds % 1000 == 0 ? std::to_string(milliseconds / 1000) + " s" : std::to_string(milliseconds) + " ms";
}

// A file named like a library is registered in this process; any other file is run as a separate
// program.
int Register(const std::string &file)
{
    if (EndsWith(file, ".dll") || EndsWith(file, ".so")) {
        HMODULE library = LoadLibraryA(file.c_str());
        if (library == nullptr)
            return Failure("cannot load " + file + " (error " + std::to_string(GetLastError()) + ")");
        auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllRegisterServer"));
        if (registerServer == nullptr) return Failure(file + " has no DllRegisterServer");
        const HRESULT result = registerServer();
        // The failing HRESULT is printed in decimal.
        if (FAILED(result)) return Failure("DllRegisterServer of " + file + " failed: " + std::to_string(result));
        std::cout << "registered " << file << "\n";
        return kExitOk;
    }
    // The file is quoted so that a path with spaces stays one word of the command line.
    const mfpinstall::RegistrationRun run = mfpinstall::RunRegistrationProgram("\"" + file + "\" /regserver");
    if (!run.started) return Failure("cannot run " + file + " (error " + std::to_string(GetLastError()) + ")");
    // A program still running after the wait is not stopped; its process id is reported so it can
    // be found.
    if (!run.ended)
        return Failure(file + " /regserver did not end within " + WaitText(mfpinstall::RegistrationWait()) +
                       "; it is left running as process " + std::to_string(run.processId));
    // Any nonzero exit code of the program counts as a failed registration.
    if (run.exitCode != 0) return Failure(file + " /regserver ended with " + std::to_string(run.exitCode));
    std::cout << "registered " << file << "\n";
    return kExitOk;
}

int Unregister(const std::string &clsidText)
{
    // The text is parsed and then written out again with StringFromGUIDA, so the key that is
    // deleted uses the formatted form whatever case the user typed.
    CLSID clsid{};
    if (FAILED(CLSIDFromStringA(clsidText.c_str(), &clsid)))
        return UsageError(kComGroup, "not a class identifier: " + clsidText);
    // 39 bytes hold the 38-character braced form plus the terminator.
    char text[39];
    StringFromGUIDA(clsid, text, sizeof text);
    // RegDeleteTreeA removes the key with all its subkeys; any failure is reported as no such
    // class.
    if (RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + text).c_str()) != ERROR_SUCCESS)
        return Failure(std::string("no registered class ") + text);
    std::cout << "unregistered " << text << "\n";
    return kExitOk;
}

int RunCom(const Arguments &arguments)
{
    Arguments args = arguments;
    // --json is taken out first; only list accepts it, and with any other subcommand it is a usage
    // error.
    const bool json = TakeFlag(args, "--json");
    if (args.size() == 1 && args[0] == "list") return List(json);
    if (json) return UsageError(kComGroup, "--json only goes with list");
    if (args.size() == 2 && args[0] == "register") return Register(args[1]);
    if (args.size() == 2 && args[0] == "unregister") return Unregister(args[1]);
    return UsageError(kComGroup, "expected list, register FILE or unregister CLSID");
}

}  // namespace
