// A registry store that is damaged is an error wherever the spooler or mfpctl reads it, never an
// empty list, a missing printer or a driver that is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mfpwin.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Everything a printer needs, set up by mfpctl in the current root.
void SetUpPrinter()
{
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"driver", "add", "Lumora 940 PCL"},
             {"port", "add", "IP_10.0.0.5", "--ip", "10.0.0.5"},
             {"printer", "add", "Office", "--port", "IP_10.0.0.5", "--driver", "Lumora 940 PCL"}}) {
        const auto run = mfptest::RunMfpctl(args);
        ASSERT_EQ(run.exitCode, 0) << args[0] << " " << args[1] << ": " << run.output;
    }
}

// Cuts the store to its first pages: the file header survives, the tables do not.
void Truncate(const fs::path &root)
{
    for (const char *file : {"registry.db-wal", "registry.db-shm"}) fs::remove(root / file);
    fs::resize_file(root / "registry.db", 4096);
}

TEST(DamagedStoreTest, MfpctlReportsTheDamageAndFails)
{
    mfptest::TempRoot root;
    SetUpPrinter();
    Truncate(root.Path());
    const std::vector<std::vector<std::string>> commands = {
        {"printer", "list"},
        {"printer", "list", "--json"},
        {"port", "list"},
        {"printer", "show", "Office"},
        {"printer", "add", "Other", "--port", "IP_10.0.0.5", "--driver", "Lumora 940 PCL"},
        {"printer", "data", "get", "Office", "SNMP Community"},
        {"resolve", "Office"},
        {"model", "Office"},
        {"reg", "query", "HKLM\\SYSTEM"},
    };
    for (const auto &args : commands) {
        const auto run = mfptest::RunMfpctl(args);
        EXPECT_EQ(run.exitCode, 1) << args[0] << " " << args[1] << ": " << run.output;
        EXPECT_NE(run.output.find("the registry store is damaged"), std::string::npos)
            << args[0] << " " << args[1] << ": " << run.output;
    }
}

// A root whose store is not a database at all, read by this process's own spooler calls.
TEST(DamagedStoreTest, SpoolerCallsFailWithTheStoreError)
{
    mfptest::TempRoot root;
    std::ofstream(root.Path() / "registry.db") << std::string(8192, 'x');

    DWORD needed = 0, returned = 0;
    SetLastError(0xDEAD);
    EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BADDB));

    char name[] = "Office";
    HANDLE printer = nullptr;
    SetLastError(0xDEAD);
    EXPECT_FALSE(OpenPrinterA(name, &printer, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BADDB));

    char port[] = "IP_10.0.0.5", driver[] = "Lumora 940 PCL";
    PRINTER_INFO_2A info{};
    info.pPrinterName = name;
    info.pPortName = port;
    info.pDriverName = driver;
    SetLastError(0xDEAD);
    EXPECT_EQ(AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BADDB));
}

}  // namespace
