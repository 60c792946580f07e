// The three libraries as modules: they load and unload cleanly without an export being called,
// carry their resources, export exactly their exports, and GetShortPathNameFromDll passes the
// system's answer through.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "mirvale_library.h"
#include "temp_root.h"

using namespace libstest;

namespace {

// Each entry names a library in the build tree's lib directory and the exact set of defined
// dynamic symbols it must have. Two of the tests below walk this table. The C++ entries appear in
// mangled form because nm is run without demangling.
const struct {
    const char *file;
    std::set<std::string> exports;
} kLibraries[] = {
    {"libmirvale.so",
     {"GetShortPathNameFromDll", "GetMFPModel", "AbvPrinterCheck", "IsDeptCodeEnforced", "IsUserAccountenforced",
      "IsConfirmDialogEnforced", "IsBlackFreeModeEnabled", "IsPrivPasswordEncryptEnabled", "MfpModuleAttach",
      "MfpModuleDetach",
      // Document boxes.
      "GetBoxInfo", "GetBoxInfo9x", "GetBoxStatus", "GetBoxStatusEx", "CheckBoxPassword",
      // Job-option dialogs.
      "ValidateDepartmentCode", "ValidateDIN", "ValidateDIN1", "ReleaseDIN1", "ScheduleDateTime", "ScheduleDateTime16",
      "GetCurrentTimeS", "GetCurrentTimePJL", "IsValidDeptCodeQnt",
      // Proof-user login.
      "IsGalvaneUser", "IsGalvaneUser16",
      // Address-book address and fax discovery.
      "GetIPAddressForAddrBk", "PnpFaxLocalDiscovery",
      // Address exports.
      "GetControllerAddress", "GetControllerAddressforFax",
      // HSP and advanced profiles.
      "GetHSPStatus", "GetHSPStatusEx", "GetAdvancedProfileStrings",
      // Tab printing.
      "TabPrinting", "GetInserterPaperSelected"}},
    {"libtolsen.so",
     {"MfpModuleAttach", "MfpModuleDetach", "GetQX4DeviceCfg", "GetQX4DeviceCfgEx",
      // Address exports.
      "GetIPAddress", "IsValidSNMPIPAddress",
      // Job-monitor hand-off.
      "_Z15GetSubmissionIDPci", "DseMonitorJobA",
      // Discovery components.
      "PnpPrinterDiscovery", "_Z14RegisterObjectP6HWND__P11HINSTANCE__Pci"}},
    {"libpradek.so", {"MfpModuleAttach", "MfpModuleDetach"}},
};

// The defined dynamic symbols of a shared library, as nm lists them.
std::set<std::string> DynamicSymbols(const std::string &path)
{
    // An empty result is returned when the pipe cannot be opened, and that result then fails the
    // set comparison in the test.
    std::set<std::string> symbols;
    // With --defined-only, undefined imports are dropped, so only symbols the library itself
    // provides are collected.
    FILE *pipe = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
    if (pipe == nullptr) return symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char address[64], kind[8], name[400];
        // An nm line is address, type letter and name, e.g. "0000000000012340 T MfpModuleAttach"
        // adds MfpModuleAttach. Lines that do not yield all three fields are skipped.
        if (std::sscanf(line, "%63s %7s %399s", address, kind, name) == 3) symbols.insert(name);
    }
    pclose(pipe);
    return symbols;
}

TEST(LibraryFrame, OnlyTheExportsAreExported)
{
    // This is set equality, so both an extra export and a missing one fail, and the message names
    // the library.
    for (const auto &library : kLibraries)
        EXPECT_EQ(DynamicSymbols(LibraryPath(library.file)), library.exports) << library.file;
}

TEST(LibraryFrame, LoadAndUnloadWithoutCallingAnything)
{
    // The emulated root exists for the whole test so the last check can prove that loading and
    // freeing wrote nothing into it.
    mfptest::TempRoot root;
    for (const auto &library : kLibraries) {
        // The second round shows that a library can be loaded again once its first load has been
        // freed.
        for (int round = 0; round < 2; ++round) {
            HMODULE module = LoadLibraryA(LibraryPath(library.file).c_str());
            ASSERT_NE(module, nullptr) << library.file << ": error " << GetLastError();
            // The module must be found by its bare file name while loaded, and must no longer be
            // found after FreeLibrary, so the load count has gone back to zero.
            EXPECT_EQ(GetModuleHandleA(library.file), module) << library.file;
            EXPECT_TRUE(FreeLibrary(module)) << library.file;
            EXPECT_EQ(GetModuleHandleA(library.file), nullptr) << library.file;
        }
        // Loaded by the system's loader alone (no attach), it unloads just as cleanly.
        void *handle = dlopen(LibraryPath(library.file).c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves every symbol at load time, so an unresolvable reference fails here
        // instead of at a later call.
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_EQ(dlclose(handle), 0) << library.file;
    }
    // Every library has already been loaded twice through the driver path and once through dlopen
    // before this check runs.
    EXPECT_TRUE(std::filesystem::is_empty(root.Path())) << "loading alone wrote into the root";
}

TEST(LibraryFrame, ResourcesOfEachLibrary)
{
    // Pairs of library, string-resource id and expected text. Only libmirvale and libtolsen have
    // string checks, while every library in kLibraries gets the version-resource check below.
    const struct {
        const char *file;
        UINT id;
        const char *text;
    } strings[] = {
        {"libmirvale.so", 5007, "Error"},
        {"libtolsen.so", 2, "VARNAK Lumora Series"},
    };
    for (const auto &s : strings) {
        LoadedLibrary library(s.file);
        char text[256] = {};
        // LoadStringA returns the number of characters copied without the terminator, so the
        // expected count is the strlen of the text; e.g. "Error" gives 5.
        EXPECT_EQ(LoadStringA(library.Handle(), s.id, text, sizeof text), static_cast<int>(std::strlen(s.text)));
        EXPECT_STREQ(text, s.text) << s.file;
    }
    for (const auto &library : kLibraries) {
        DWORD ignored = 0;
        // A size above zero means the file carries a version resource. The handle out-parameter is
        // not examined.
        EXPECT_GT(GetFileVersionInfoSizeA(LibraryPath(library.file).c_str(), &ignored), 0u) << library.file;
    }
}

TEST(LibraryFrame, ShortPathIsTheSystemsAnswer)
{
    mfptest::TempRoot root;
    Mirvale mirvale;
    // The export takes the long path and an output buffer but no buffer size.
    auto shortPath = mirvale.Library().Find<int (*)(const char *, char *)>("GetShortPathNameFromDll");
    ASSERT_NE(shortPath, nullptr);

    std::filesystem::path deep = root.Path();
    while (deep.string().size() < 300) deep /= "a-rather-long-directory-name";
    std::filesystem::create_directories(deep);
    const std::string existing = root.Path().string();

    char buffer[260];
    // A path that does not exist gives 0.
    EXPECT_EQ(shortPath((root.Path() / "missing" / "file.txt").string().c_str(), buffer), 0);
    // For the existing root, the returned length is the text length and the buffer holds the same
    // text, so the system's short name equals the long one here.
    EXPECT_EQ(shortPath(existing.c_str(), buffer), static_cast<int>(existing.size()));
    EXPECT_STREQ(buffer, existing.c_str());
    // The deep path does not fit, so the export passes on the system's too-small answer, which is
    // the required size including the terminating null, i.e. length + 1. The buffer is not
    // examined in this case.
    EXPECT_EQ(shortPath(deep.string().c_str(), buffer), static_cast<int>(deep.string().size()) + 1);
}

}  // namespace
