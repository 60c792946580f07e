/*
 * Loads a library from the build tree with LoadLibraryA for the lifetime of a LoadedLibrary and
 * finds exports by name with GetProcAddress. Mirvale owns one such library for libmirvale.so and
 * calls its question exports on std::string arguments, copied into writable null-terminated
 * buffers because the exports take char pointers. A missing library or export is recorded as a
 * non-fatal test failure and yields null, which Ask turns into -1000 and Features into "(no
 * export)".
 */
#include "mirvale_library.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_root.h"

namespace libstest {

// The path is the build directory, then lib, then the file name.
std::string LibraryPath(const std::string &fileName) { return (mfptest::BuildDir() / "lib" / fileName).string(); }

LoadedLibrary::LoadedLibrary(const std::string &fileName) : module_(LoadLibraryA(LibraryPath(fileName).c_str()))
{
    // EXPECT is used, not ASSERT, so a failed load only marks the test. module_ stays null, and
    // every later lookup then yields null.
    EXPECT_NE(module_, nullptr) << fileName << ": error " << GetLastError();
}

LoadedLibrary::~LoadedLibrary()
{
    // A library that failed to load has nothing to free.
    if (module_ != nullptr) FreeLibrary(module_);
}

FARPROC LoadedLibrary::FindExport(const char *name) const
{
    // GetProcAddress is skipped when the library did not load, yet the failure below is still
    // recorded for the name.
    FARPROC function = module_ != nullptr ? GetProcAddress(module_, name) : nullptr;
    EXPECT_NE(function, nullptr) << "no export " << name;
    return function;
}

Mirvale::Mirvale() : library_("libmirvale.so") {}

namespace {

// The copy is one character longer than the text so it ends with the string's terminating null;
// e.g. "Office" becomes seven chars, the last being '\0'.
std::vector<char> Writable(const std::string &text) { return std::vector<char>(text.begin(), text.end() + 1); }

}  // namespace

int Mirvale::Ask(const char *exportName, const std::string &printer, HANDLE handle, const std::string &brand) const
{
    auto function = library_.Find<FlagExport>(exportName);
    // -1000 keeps a missing export apart from the values the flag exports return.
    if (function == nullptr) return -1000;
    auto printerText = Writable(printer);
    auto brandText = Writable(brand);
    return function(printerText.data(), brandText.data(), handle);
}

std::string Mirvale::Features(const std::string &printer, HANDLE handle, const std::string &brand) const
{
    auto function = library_.Find<FeatureExport>("AbvPrinterCheck");
    if (function == nullptr) return "(no export)";
    auto printerText = Writable(printer);
    auto brandText = Writable(brand);
    // Seven 'x' characters and a null: any position the export does not write stays 'x', and the
    // result is read up to the first null.
    char code[8] = "xxxxxxx";
    function(printerText.data(), brandText.data(), code, handle);
    return code;
}

}  // namespace libstest
