// rundll LIBRARY,ENTRY [ARGUMENTS...]
//
// Loads the library through the platform (LoadLibraryA, so its attach entry runs; a bare file
// name is looked for in the lib folder beside rundll's bin folder first, as the driver's own
// libraries sit there, else by the system's library search), finds the
// entry point by name and calls it as a command-line entry point: no window, the library's
// instance handle, the arguments joined by single spaces as its command line, and the
// show-normal flag. An entry that refuses its command line says so only by its last error
// (ERROR_INVALID_PARAMETER): rundll tells it on standard error. Exit codes: 0 the entry ran, 1 the
// library or the entry is missing or the entry refused its command line, 2 wrong usage.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mfpwin.h"

namespace {

using CommandLineEntry = void (*)(HWND, HINSTANCE, char *, int);

// A bare file name found in ../lib beside this program becomes that file's path.
std::string LibraryPath(const std::string &name)
{
    if (name.find('/') != std::string::npos) return name;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return name;
    const std::filesystem::path beside = self.parent_path().parent_path() / "lib" / name;
    return std::filesystem::exists(beside, error) ? beside.string() : name;
}

int Usage()
{
    std::fputs("usage: rundll LIBRARY,ENTRY [ARGUMENTS...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) return Usage();
    const std::string target = argv[1];
    const size_t comma = target.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == target.size()) return Usage();
    const std::string library = target.substr(0, comma);
    const std::string entry = target.substr(comma + 1);

    std::string commandLine;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) commandLine += ' ';
        commandLine += argv[i];
    }

    HMODULE module = LoadLibraryA(LibraryPath(library).c_str());
    if (module == nullptr) {
        std::fprintf(stderr, "rundll: cannot load %s (error %lu)\n", library.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    auto function = reinterpret_cast<CommandLineEntry>(GetProcAddress(module, entry.c_str()));
    if (function == nullptr) {
        std::fprintf(stderr, "rundll: %s has no entry point %s\n", library.c_str(), entry.c_str());
        FreeLibrary(module);
        return 1;
    }
    // The entry may change its command line in place; it gets a copy of its own.
    std::vector<char> text(commandLine.begin(), commandLine.end());
    text.push_back('\0');
    SetLastError(ERROR_SUCCESS);
    function(nullptr, module, text.data(), SW_SHOWNORMAL);
    const bool refused = GetLastError() == ERROR_INVALID_PARAMETER;
    FreeLibrary(module);
    if (refused) {
        std::fprintf(stderr, "rundll: %s refused its command line \"%s\"\n", entry.c_str(), commandLine.c_str());
        return 1;
    }
    return 0;
}
