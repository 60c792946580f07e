#include "install/registration_steps.h"

#include <cstdlib>
#include <vector>

namespace mfpinstall {

namespace {

constexpr DWORD kDirectorySize = 261;
constexpr DWORD kComspecSize = 261;

}  // namespace

DWORD RegistrationWait()
{
    const char *text = std::getenv("MFP_REGISTRATION_WAIT_MS");
    if (text == nullptr || *text == '\0') return kRegistrationWait;
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' && value > 0 && value < kRegistrationWait ? static_cast<DWORD>(value) : kRegistrationWait;
}

namespace {

// Runs "<interpreter> /c <command>" with the interpreter COMSPEC names, or "cmd.exe" when that
// cannot be started.
void RunThroughInterpreter(const std::string &command)
{
    char comspec[kComspecSize] = {};
    const DWORD length = GetEnvironmentVariableA("COMSPEC", comspec, sizeof comspec);
    if (length > 0 && length < sizeof comspec && RunAndWait(std::string(comspec) + " /c " + command)) return;
    RunAndWait("cmd.exe /c " + command);
}

}  // namespace

bool Probe(REFCLSID clsid, DWORD context, REFIID iid)
{
    void *object = nullptr;
    const HRESULT result = CoCreateInstance(clsid, nullptr, context, iid, &object);
    if (FAILED(result) || object == nullptr) return false;
    static_cast<IUnknown *>(object)->Release();
    return true;
}

RegistrationRun RunRegistrationProgram(const std::string &commandLine)
{
    RegistrationRun run;
    std::vector<char> command(commandLine.begin(), commandLine.end());
    command.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return run;
    run.started = true;
    run.processId = process.dwProcessId;
    run.ended = WaitForSingleObject(process.hProcess, RegistrationWait()) == WAIT_OBJECT_0;
    if (run.ended) GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return run;
}

bool RunAndWait(const std::string &commandLine) { return RunRegistrationProgram(commandLine).started; }

void RegisterLibrary(const std::string &directory, const char *fileName)
{
    char previous[kDirectorySize] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof previous, previous);
    const bool restore = length > 0 && length < sizeof previous;
    SetCurrentDirectoryA(directory.c_str());
    HMODULE library = LoadLibraryA((directory + fileName).c_str());
    if (restore) SetCurrentDirectoryA(previous);
    if (library == nullptr) return;
    auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllRegisterServer"));
    if (registerServer != nullptr) registerServer();
}

void RenameTabMaps()
{
    static const char *const kRenames[] = {
        "ren \\windows\\system\\TABHRMp1.txt HRMap.txt",    "ren \\windows\\system\\TABPrMF2.txt PrintMap.txt",
        "ren \\windows\\system\\TABJMPF3.txt TabsJMap.txt", "ren \\windows\\system\\TABSMPF4.txt TabsMap.txt",
        "ren \\windows\\system\\TABNTMF5.txt TabsNMap.txt",
    };
    for (const char *rename : kRenames) RunThroughInterpreter(rename);
}

}  // namespace mfpinstall
