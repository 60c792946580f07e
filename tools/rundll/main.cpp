// rundll LIBRARY,ENTRY [ARGUMENTS...]
//
// Loads the library through the platform (LoadLibraryA, so its attach entry runs), finds the
// entry point by name and calls it as a command-line entry point: no window, the library's
// instance handle, the arguments joined by single spaces as its command line, and the
// show-normal flag. Exit codes: 0 the entry ran, 1 the library or the entry is missing, 2 wrong
// usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mfpwin.h"

namespace {

using CommandLineEntry = void (*)(HWND, HINSTANCE, char *, int);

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

    HMODULE module = LoadLibraryA(library.c_str());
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
    function(nullptr, module, text.data(), SW_SHOWNORMAL);
    FreeLibrary(module);
    return 0;
}
