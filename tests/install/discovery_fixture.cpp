#include "discovery_fixture.h"

#include <fstream>
#include <sstream>

#include "printer_setup.h"

namespace installtest {

namespace fs = std::filesystem;

DiscoveryTest::DiscoveryTest()
{
    setenv("MFP_UI", "headless", 1);
    // Cleared so a switch left by a test that ended before its own unsetenv cannot change the next
    // test.
    unsetenv("MFP_STANDIN_FAIL");
    unsetenv("MFP_STANDIN_HANG");
    unsetenv("MFP_REGISTRATION_WAIT_MS");
    unsetenv("COMSPEC");
    // Overwriting lets installs repeat over files already present.
    Install(SystemDirectory(), std::begin(kComponents), std::end(kComponents));
    Install(SystemDirectory(), std::begin(kSystemPrograms), std::end(kSystemPrograms));
}

DiscoveryTest::~DiscoveryTest() { StopServers(); }

fs::path DiscoveryTest::SystemDirectory() const
{
    // Zero-filled so a failed call leaves an empty path.
    char directory[MAX_PATH + 1] = {};
    GetSystemDirectoryA(directory, sizeof directory);
    return directory;
}

void DiscoveryTest::Install(const fs::path &directory, const StandIn *first, const StandIn *last)
{
    fs::create_directories(directory);
    for (const StandIn *standIn = first; standIn != last; ++standIn)
        fs::copy_file(mfptest::BuildDir() / standIn->buildFile, directory / standIn->installedName,
                      fs::copy_options::overwrite_existing);
}

std::vector<std::string> DiscoveryTest::TakeRecord()
{
    const fs::path file = root_.Path() / "discovery-standins.log";
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    fs::remove(file);
    return lines;
}

void DiscoveryTest::AddPrinter(DWORD driverVersion, const std::vector<std::string> &dependentFiles)
{
    std::string dependent;
    // Builds a multi-string: each name ends in NUL and one more NUL ends the list, e.g. {"a.dll"}
    // gives "a.dll\0\0".
    for (const std::string &file : dependentFiles) dependent += file + '\0';
    dependent.push_back('\0');
    // Two NULs serve as both an empty text and an empty multi-string.
    std::string empty(2, '\0');
    std::string name = "VARNAK Lumora PCL";
    std::string driverFile = "UNIDRV.DLL";
    DRIVER_INFO_3A info{};
    info.cVersion = driverVersion;
    info.pName = name.data();
    info.pDriverPath = driverFile.data();
    info.pDataFile = empty.data();
    info.pConfigFile = empty.data();
    info.pHelpFile = empty.data();
    info.pDependentFiles = dependent.data();
    info.pMonitorName = empty.data();
    info.pDefaultDataType = empty.data();
    ASSERT_TRUE(AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) << GetLastError();
    addresstest::AddLocalPrinter("Office", "LPT1:");
}

void DiscoveryTest::StopServers()
{
    // A discovery server ends two seconds after its last object has gone; waiting for its
    // socket to go keeps it from outliving the test's root.
    const fs::path servers = root_.Path() / ".com" / "servers";
    // At most 100 waits of 50 ms, about five seconds; after that the test ends even with sockets
    // left.
    for (int i = 0; i < 100 && fs::exists(servers) && !fs::is_empty(servers); ++i) Sleep(50);
}

// Drops the -Embedding lines, which record server starts, keeping only registration runs.
std::vector<std::string> Registrations(const std::vector<std::string> &record)
{
    std::vector<std::string> registrations;
    for (const std::string &line : record)
        if (line.find("-Embedding") == std::string::npos) registrations.push_back(line);
    return registrations;
}

}  // namespace installtest
