// PnpFaxLocalDiscovery and mfpctl fax-discovery: the driver's fax-discovery library (the stand-in
// built with the tests) found among the printer driver's files, loaded and called with the data
// file and the printer's port; the device it finds is left in the maker's discovery cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "device_fixture.h"
#include "platform/registry_value_read.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

using FaxDiscoveryExport = int (*)(char *, HANDLE);

// Registry key under HKEY_CURRENT_USER that CachedAddress opens; a value named after a port under
// it is what the tests read as the address the library left behind.
const std::string kMakerCache = "Software\\CORVALE\\Varnak CORVALE Client\\KV-JobWatch\\PrinterDiscovery";

struct DriverFiles {
    explicit DriverFiles(bool withLibrary = true, bool withDataFile = true,
                         std::string candidateLines = "10.255.255.1x\n127.0.0.1\n")
        : library(withLibrary), dataFile(withDataFile), candidates(std::move(candidateLines))
    {
    }
    bool library;            // the stand-in among the dependent files
    bool dataFile;           // QVFAX.DAT as the driver's data file
    std::string candidates;  // the data file's lines
};

class FaxDiscoveryTest : public DeviceTest {
protected:
    // The export is looked up once per fixture. The call log path goes into MFP_FENNOR_CALL_LOG
    // with overwrite on, so every call the library records lands in this fixture's callLog_, which
    // is what Calls reads back.
    FaxDiscoveryTest()
        : export_(mirvale_.Library().Find<FaxDiscoveryExport>("PnpFaxLocalDiscovery")),
          files_(root_.Path() / "driver files"), callLog_(root_.Path() / "fennor calls")
    {
        std::filesystem::create_directories(files_);
        setenv("MFP_FENNOR_CALL_LOG", callLog_.c_str(), 1);
    }
    // Removing the variable keeps later tests in the same process from writing into this fixture's
    // log path.
    ~FaxDiscoveryTest() override { unsetenv("MFP_FENNOR_CALL_LOG"); }

    // The printers' driver "VARNAK Lumora PCL" with the files asked for.
    void InstallDriver(const DriverFiles &wanted, const std::string &libraryPath = "")
    {
        // The data file is written even when wanted.dataFile is false. Only its registration with
        // the driver depends on the flag, so the "not among the driver's files" case still has the
        // file on disk.
        const std::filesystem::path dataFile = files_ / "QVFAX.DAT";
        std::ofstream(dataFile) << "# candidate devices\n" << wanted.candidates;
        addresstest::TestDriver driver;
        if (wanted.dataFile) driver.dataFile = dataFile.string();
        // An empty libraryPath selects the built library; any other path replaces it, which is how
        // the load-failure cases put their own file in its place.
        if (wanted.library)
            driver.dependentFiles = {libraryPath.empty() ? (mfptest::BuildDir() / "lib" / "Fennor.dll").string()
                                                         : libraryPath};
        // An ASSERT inside a void helper ends only this helper, not the calling test, so a failed
        // install shows up as this message followed by the test's own mismatches.
        ASSERT_TRUE(addresstest::InstallDriver(driver)) << GetLastError();
    }

    // "<data file name>|<port>" for every call the library received (the driver's files are
    // copied into the driver directory when it is installed).
    std::vector<std::string> Calls() const
    {
        // A log that was never written yields an empty vector, because the first getline fails at
        // once. This is the expected result for cases where the library is never reached.
        std::ifstream log(callLog_);
        std::vector<std::string> calls;
        for (std::string line; std::getline(log, line);) {
            const size_t bar = line.find('|');
            const size_t slash = line.rfind('/', bar);
            calls.push_back(slash == std::string::npos ? line : line.substr(slash + 1));
        }
        return calls;
    }

    static std::string CachedAddress(const std::string &port)
    {
        HKEY key = nullptr;
        // A missing key and a missing value both give "(none)", so callers can only tell
        // "something cached" from "nothing cached".
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kMakerCache.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "(none)";
        const std::string value = mfpwin::ReadRegistryText(key, port.c_str()).value_or("(none)");
        RegCloseKey(key);
        return value;
    }

    FaxDiscoveryExport export_;
    std::filesystem::path files_;
    std::filesystem::path callLog_;
};

TEST_F(FaxDiscoveryTest, FoundDeviceIsLeftInTheDiscoveryCache)
{
    mfptest::DevSim device(SysObjectIdLine("2.3.14.1"));
    InstallDriver(DriverFiles());
    char printer[] = "Office";
    // Presetting 0xDEAD shows that a successful call sets the last error to 0 itself rather than
    // leaving it untouched.
    SetLastError(0xDEAD);
    EXPECT_EQ(export_(printer, nullptr), 1);
    EXPECT_EQ(GetLastError(), 0u);
    // Exactly one call is expected, carrying the data file's bare name and the printer's port.
    EXPECT_EQ(Calls(), std::vector<std::string>{"QVFAX.DAT|IP_127.0.0.1"});
    EXPECT_EQ(CachedAddress("IP_127.0.0.1"), "127.0.0.1");

    // The caller's handle is used and left open.
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterA(printer, &handle, nullptr));
    // The second call passes an open handle, and its result must match the null-handle call.
    EXPECT_EQ(export_(printer, handle), 1);
    DWORD needed = 0;
    // With a null buffer GetPrinterA only reports the size it needs. A nonzero size shows the
    // handle still refers to the printer after the export returned.
    GetPrinterA(handle, 2, nullptr, 0, &needed);
    EXPECT_GT(needed, 0u) << "the caller's handle was closed";
    ClosePrinter(handle);
}

// Every road without a found device gives 0; the library is called whenever it is there, also
// without its data file.
TEST_F(FaxDiscoveryTest, FailuresGiveZero)
{
    mfptest::DevSim device(SysObjectIdLine("2.3.14.1"));
    // A text file under the library's name, which loading rejects as a bad image.
    const std::filesystem::path notALibrary = files_ / "Fennor.dll";
    std::ofstream(notALibrary) << "not a library\n";
    const std::filesystem::path withoutExport = files_ / "export" / "Fennor.dll";
    std::filesystem::create_directories(withoutExport.parent_path());
    // A symlink to a real shared library that lacks PnpFaxLocalDiscovery, so loading succeeds and
    // the lookup fails.
    std::filesystem::create_symlink(mfptest::BuildDir() / "lib" / "libpradek.so", withoutExport);
    const struct {
        const char *name;
        const char *printer;
        DriverFiles files;
        std::string libraryPath;
        DWORD error;
        std::vector<std::string> calls;
    } cases[] = {
        {"data file not among the driver's files",
         "Office",
         DriverFiles(true, false),
         "",
         ERROR_NOT_FOUND,
         {"|IP_127.0.0.1"}},
        {"no device among the candidates",
         "Office",
         DriverFiles(true, true, "# none\n"),
         "",
         ERROR_NOT_FOUND,
         {"QVFAX.DAT|IP_127.0.0.1"}},
        {"no library among the driver's files", "Office", DriverFiles(false), "", ERROR_FILE_NOT_FOUND, {}},
        {"library that cannot be loaded", "Office", DriverFiles(), notALibrary.string(), ERROR_BAD_EXE_FORMAT, {}},
        {"library without the export", "Office", DriverFiles(), withoutExport.string(), ERROR_PROC_NOT_FOUND, {}},
        {"no such printer", "Nobody", DriverFiles(), "", ERROR_INVALID_PRINTER_NAME, {}},
    };
    // All cases share one fixture. Each case reinstalls the driver, and the log is removed just
    // before the export is called, so Calls sees only that case's calls.
    for (const auto &c : cases) {
        InstallDriver(c.files, c.libraryPath);
        std::filesystem::remove(callLog_);
        std::string printer = c.printer;
        SetLastError(0xDEAD);
        EXPECT_EQ(export_(printer.data(), nullptr), 0) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_EQ(Calls(), c.calls) << c.name;
        // No failing road may leave an address in the cache for the port.
        EXPECT_EQ(CachedAddress("IP_127.0.0.1"), "(none)") << c.name;
    }
}

TEST_F(FaxDiscoveryTest, Command)
{
    mfptest::DevSim device(SysObjectIdLine("2.3.14.1"));
    // The "# none" candidates give the library no device, so the first commands must all report
    // "not found".
    InstallDriver(DriverFiles(true, true, "# none\n"));
    const struct {
        const char *arguments;
        int exitCode;
        std::string output;
    } missing[] = {
        {"fax-discovery Office", 1, "not found (the fax-discovery library found no device)\n"},
        {"fax-discovery Office --json", 1,
         "{\"printer\": \"Office\", \"port\": \"IP_127.0.0.1\", \"result\": 0, \"found\": false, \"lastError\": "
         "1168, \"reason\": \"the fax-discovery library found no device\", \"messages\": []}\n"},
        {"fax-discovery Nobody", 1, "mfpctl: no printer named 'Nobody'\n"},
    };
    for (const auto &c : missing) {
        // 2>&1 merges the error stream, so the "mfpctl:" lines are compared within the same
        // output.
        const mfptest::ToolRun run = mfptest::RunCommandLine(mfptest::MfpctlCommand() + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    // With no printer named the command is a usage error, exit code 2.
    EXPECT_EQ(mfptest::RunMfpctl({"fax-discovery"}).exitCode, 2);

    // Reinstalling with the defaults restores the loopback candidate, so the same command now
    // finds the device and fills the cache.
    InstallDriver(DriverFiles());
    const mfptest::ToolRun found = mfptest::RunMfpctl({"fax-discovery", "Office"});
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.output, "found: the device's address is in the discovery cache for port IP_127.0.0.1\n");
    EXPECT_EQ(CachedAddress("IP_127.0.0.1"), "127.0.0.1");
}

}  // namespace
