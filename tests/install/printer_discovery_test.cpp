// PnpPrinterDiscovery and RegisterObject through libtolsen.so, as the driver's installer calls
// them: what was registered is read from the stand-ins' record, since both exports fail silently.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "discovery_fixture.h"
#include "mirvale_library.h"

namespace installtest {
namespace {

namespace fs = std::filesystem;

using DiscoveryExport = int (*)(char *, HANDLE);
using RegisterExport = void (*)(HWND, HINSTANCE, char *, int);

class ExportTest : public DiscoveryTest {
protected:
    // A null handle takes the system directory, as for a driver of version 0.
    int Discover(HANDLE printer) { return discover_(const_cast<char *>("Office"), printer); }

    // Opens "Office" so the export can read its driver's version and files. The handle is closed
    // after the call.
    int DiscoverOffice()
    {
        HANDLE printer = nullptr;
        EXPECT_TRUE(OpenPrinterA(const_cast<char *>("Office"), &printer, nullptr));
        const int result = Discover(printer);
        ClosePrinter(printer);
        return result;
    }

    void RegisterObjects() { register_(nullptr, nullptr, const_cast<char *>("ignored"), 1); }

    std::string System(const char *name) const { return SystemDirectory().string() + "\\" + name; }
    // The buffer is zero-filled, so a failed call yields an empty string.
    static std::string CurrentDirectory()
    {
        char current[MAX_PATH + 1] = {};
        GetCurrentDirectoryA(sizeof current, current);
        return current;
    }
    // What the stand-ins record for a registration of all three components from the directory
    // (as the component directory spells it); regsvr32 runs in the caller's directory.
    std::vector<std::string> AllRegistered(const std::string &loadDirectory, const std::string &miLibrary) const
    {
        // Expected order: QV1Disc.dll is loaded in the component directory, then the server runs
        // /regserver, then regsvr32 registers the mi library, which loads in regsvr32's own
        // directory.
        return {"QV1Disc.dll DllRegisterServer, loaded in " + loadDirectory, "QV1MISvr.exe /regserver",
                "regsvr32 " + miLibrary, "qv1mi.dll DllRegisterServer, loaded in " + CurrentDirectory()};
    }

    libstest::LoadedLibrary tolsen_{"libtolsen.so"};
    DiscoveryExport discover_ = tolsen_.Find<DiscoveryExport>("PnpPrinterDiscovery");
    // Looked up by its decorated C++ name because the export has no C linkage.
    RegisterExport register_ = tolsen_.Find<RegisterExport>("_Z14RegisterObjectP6HWND__P11HINSTANCE__Pci");
};

// The first call registers all three components and activates. The second call only activates, so
// its record holds just the server start.
TEST_F(ExportTest, RegistersEachComponentOnceThenOnlyActivates)
{
    // No printer handle: the system directory, as for a driver of version 0.
    EXPECT_EQ(Discover(nullptr), 0);
    const std::vector<std::string> first = TakeRecord();
    EXPECT_EQ(Registrations(first), AllRegistered(SystemDirectory().string(), System("qv1mi.dll")));
    // The activation started the discovery server for the automation object.
    EXPECT_EQ(first.back(), "QV1MISvr.exe -Embedding");
    // The current directory is given back after the load.
    EXPECT_NE(CurrentDirectory(), SystemDirectory().string());

    // Stopping the servers makes the next activation start one again, and that start is the only
    // line the second record holds.
    StopServers();
    EXPECT_EQ(Discover(nullptr), 0);
    EXPECT_EQ(TakeRecord(), std::vector<std::string>{"QV1MISvr.exe -Embedding"});
}

TEST_F(ExportTest, FailingRegistrationIsTriedAgainOnEveryCall)
{
    setenv("MFP_STANDIN_FAIL", "QV1Disc.dll", 1);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Discover(nullptr), 0);
        const std::vector<std::string> registrations = Registrations(TakeRecord());
        ASSERT_FALSE(registrations.empty());
        EXPECT_EQ(registrations.front(), "QV1Disc.dll DllRegisterServer, loaded in " + SystemDirectory().string());
        EXPECT_EQ(registrations.size(), call == 0 ? 4u : 1u);
    }
}

// With every component removed from the system directory, only the regsvr32 line is expected, and
// Discover still returns 0.
TEST_F(ExportTest, NothingToRegisterFromIsSilent)
{
    for (const StandIn &component : kComponents) fs::remove(SystemDirectory() / component.installedName);
    EXPECT_EQ(Discover(nullptr), 0);
    EXPECT_EQ(TakeRecord(), std::vector<std::string>{"regsvr32 " + System("qv1mi.dll")});
}

// Where the components are taken from, by the version of the printer's driver.
struct DirectoryCase {
    const char *name;
    DWORD version;
    bool libraryIsDriverFile;  // whether the components are among the driver's files
    // "driver": the driver's directory, "system": the system directory, "": none, else below it
    const char *directory;
};

class ComponentDirectoryTest : public ExportTest, public ::testing::WithParamInterface<DirectoryCase> {};

// The components are installed both among the driver's files and under spool\drivers\w32x86\3, so
// each version case finds them where it looks.
TEST_P(ComponentDirectoryTest, DriverVersionChoosesTheComponentDirectory)
{
    const DirectoryCase &c = GetParam();
    const fs::path shipped = root_.Path() / "driver-files";
    Install(shipped, std::begin(kComponents), std::end(kComponents));
    Install(SystemDirectory() / "spool" / "drivers" / "w32x86" / "3", std::begin(kComponents), std::end(kComponents));
    // Without libraryIsDriverFile, qv1mi.dll is the driver's only dependent file.
    std::vector<std::string> files = {(shipped / "qv1mi.dll").string()};
    if (c.libraryIsDriverFile)
        files = {(shipped / "QV1Disc.dll").string(), (shipped / "qv1mi.dll").string(), (shipped / "QV1MISvr").string()};
    AddPrinter(c.version, files);
    EXPECT_EQ(DiscoverOffice(), 0);

    std::string directory = c.directory;
    if (directory == "driver") {
        char driverDirectory[MAX_PATH + 1] = {};
        DWORD needed = 0;
        ASSERT_TRUE(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE *>(driverDirectory),
                                               sizeof driverDirectory, &needed));
        directory = std::string(driverDirectory) + "/";
    } else if (!directory.empty()) {
        // System("") ends in a backslash, so every non-empty directory ends in a separator and
        // directory + "qv1mi.dll" is a full path. With no directory, regsvr32 gets the bare name.
        directory = System(directory == "system" ? "" : c.directory);
    }
    // The discovery library is loaded with the component directory as current directory; with
    // no directory the caller's stays.
    std::string loadDirectory = directory.empty() ? CurrentDirectory() : directory;
    // Normalised to forward slashes without a trailing separator, the form in which the load
    // directory is recorded. The size check keeps a lone "/".
    std::replace(loadDirectory.begin(), loadDirectory.end(), '\\', '/');
    if (loadDirectory.size() > 1 && loadDirectory.back() == '/') loadDirectory.pop_back();
    const std::vector<std::string> record = Registrations(TakeRecord());
    ASSERT_EQ(record.size(), 4u) << ::testing::PrintToString(record);
    EXPECT_EQ(record[0], "QV1Disc.dll DllRegisterServer, loaded in " + loadDirectory);
    EXPECT_EQ(record[2], "regsvr32 " + directory + "qv1mi.dll");
}

INSTANTIATE_TEST_SUITE_P(Versions, ComponentDirectoryTest,
                         ::testing::Values(DirectoryCase{"Version1", 1, true, "system"},
                                           DirectoryCase{"Version3", 3, true, "driver"},
                                           DirectoryCase{"Version3WithoutLibrary", 3, false, ""},
                                           DirectoryCase{"Version4", 4, true, "spool\\drivers\\w32x86\\3\\"}),
                         [](const ::testing::TestParamInfo<DirectoryCase> &info) { return info.param.name; });

TEST_F(ExportTest, VersionTwoDriverGetsItsRuntimeLibraryCopy)
{
    // A version-2 driver takes its components from w32x86\2.
    const fs::path directory = SystemDirectory() / "spool" / "drivers" / "w32x86" / "2";
    Install(directory, std::begin(kComponents), std::end(kComponents));
    // The runtime copy is expected to be made from the underscored file, and its content is
    // checked.
    std::ofstream(directory / "MSVCP60_.DLL") << "runtime";
    AddPrinter(2);
    EXPECT_EQ(DiscoverOffice(), 0);
    std::ifstream copy(directory / "MSVCP60.DLL");
    std::string text;
    copy >> text;
    EXPECT_EQ(text, "runtime");
    const std::vector<std::string> record = Registrations(TakeRecord());
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[2], "regsvr32 " + System("spool\\drivers\\w32x86\\2\\qv1mi.dll"));

    // A copy that exists already is left as it is.
    std::ofstream(directory / "MSVCP60.DLL") << "own";
    StopServers();
    // Deleting HKCR\CLSID makes the components unregistered again, so the second call goes the
    // same way as the first. The copy that already exists must still be left unchanged.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "CLSID");
    EXPECT_EQ(DiscoverOffice(), 0);
    std::ifstream kept(directory / "MSVCP60.DLL");
    kept >> text;
    EXPECT_EQ(text, "own");
}

TEST_F(ExportTest, ServerThatNeverEndsItsRegistrationIsWaitedForABoundedTime)
{
    setenv("MFP_STANDIN_HANG", "QV1MISvr.exe", 1);
    setenv("MFP_REGISTRATION_WAIT_MS", "300", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Discover(nullptr), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    const std::vector<std::string> record = TakeRecord();
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[1], "QV1MISvr.exe /regserver");
    // The registrations after it still ran.
    EXPECT_EQ(record[3], "regsvr32 " + System("qv1mi.dll"));
    const std::string hangs = "QV1MISvr.exe hangs as process ";
    ASSERT_EQ(record[2].rfind(hangs, 0), 0u);
    kill(std::stoi(record[2].substr(hangs.size())), SIGKILL);
}

TEST_F(ExportTest, RegisterObjectRenamesTabMapsThenRegistersByName)
{
    const fs::path system = root_.Path() / "windows" / "system";
    fs::create_directories(system);
    // Each file holds its own name, so a renamed file shows which source it came from.
    for (const char *name : {"TABHRMp1.txt", "TABPrMF2.txt", "TABJMPF3.txt", "TABSMPF4.txt", "TABNTMF5.txt"})
        std::ofstream(system / name) << name;
    setenv("COMSPEC", (SystemDirectory() / "cmd").c_str(), 1);
    RegisterObjects();
    const std::vector<std::string> expected = {"ren \\windows\\system\\TABHRMp1.txt HRMap.txt",
                                               "ren \\windows\\system\\TABPrMF2.txt PrintMap.txt",
                                               "ren \\windows\\system\\TABJMPF3.txt TabsJMap.txt",
                                               "ren \\windows\\system\\TABSMPF4.txt TabsMap.txt",
                                               "ren \\windows\\system\\TABNTMF5.txt TabsNMap.txt",
                                               "regsvr32 QV1mi.dll",
                                               "qv1mi.dll DllRegisterServer, loaded in " + CurrentDirectory(),
                                               "QV1MISvr.exe /regserver"};
    EXPECT_EQ(TakeRecord(), expected);
    std::ifstream renamed(system / "TabsNMap.txt");
    std::string text;
    renamed >> text;
    EXPECT_EQ(text, "TABNTMF5.txt");
    EXPECT_FALSE(fs::exists(system / "TABHRMp1.txt"));

    // Registered now: only the renames run, and fail quietly on the missing files. An
    // interpreter COMSPEC names that cannot be started gives way to cmd.exe.
    setenv("COMSPEC", (root_.Path() / "no-interpreter").c_str(), 1);
    RegisterObjects();
    const std::vector<std::string> again = Registrations(TakeRecord());
    // Only the five ren lines are expected now, so registration is not repeated.
    EXPECT_EQ(again, std::vector<std::string>(expected.begin(), expected.begin() + 5));
}

}  // namespace
}  // namespace installtest
