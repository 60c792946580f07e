// Finding one of the driver's files by a part of its name: the driver record's files in their
// order, and the dependent-file list of a Windows 9x driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "address/driver_files.h"
#include "mfpwin.h"
#include "printer_setup.h"
#include "temp_root.h"

namespace {

// Asks the spooler for the local printer driver directory at level 1. The buffer starts zeroed, so
// if the call writes nothing the result is an empty string, and the expected paths below become
// bare "/name" texts.
std::string DriverDirectory()
{
    char directory[MAX_PATH] = {};
    DWORD needed = 0;
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE *>(directory), sizeof directory, &needed);
    return directory;
}

// The member root_ is built before the constructor body runs and destroyed after the destructor
// body. So the driver install, the printer and the open handle all exist only while the temporary
// root does, and the handle is closed before the root goes.
class DriverFilesTest : public ::testing::Test {
protected:
    DriverFilesTest()
    {
        // The driver keeps the default name, driver file and data file except where set here. Two
        // of its files differ only in letter case from the help file's "Fennor" stem, so the order
        // of the search decides which one is found.
        addresstest::TestDriver driver;
        driver.dataFile = "Lumora.GPD";
        driver.configFile = "qvui.dll";
        driver.helpFile = "Fennor.hlp";
        driver.dependentFiles = {"qv1disc.dll", "fennor.DLL"};
        EXPECT_TRUE(addresstest::InstallDriver(driver));
        addresstest::AddLocalPrinter("Office", "IP_10.0.0.5");
        EXPECT_TRUE(OpenPrinterA(const_cast<char *>("Office"), &printer_, nullptr));
    }
    ~DriverFilesTest() override { ClosePrinter(printer_); }

    mfptest::TempRoot root_;
    HANDLE printer_ = nullptr;
};

TEST_F(DriverFilesTest, FirstFileInOrderWithTheName)
{
    // Expected paths are the driver directory, a forward slash, and the file name with the letter
    // case the driver was installed with, not the case of the wanted text.
    const std::string directory = DriverDirectory() + "/";
    const struct {
        const char *wanted;
        std::string path;  // empty: not found
    } cases[] = {
        {"Fennor.dll", directory + "fennor.DLL"},  // any case; the path as the driver holds it
        {"FENNOR", directory + "fennor.DLL"},      // dependent files before the help file
        {"lumora.gpd", directory + "Lumora.GPD"},  // then the data file
        {".hlp", directory + "Fennor.hlp"},        // the help file
        {"QVUI", directory + "qvui.dll"},          // the configuration file last
        {"UNIDRV", ""},                            // the driver file itself is not among them
        {"nothing", ""},
    };
    for (const auto &c : cases) {
        // The buffer is filled with 'x' rather than zeroed, so a returned path that lacks its
        // terminator or keeps stale bytes does not compare equal.
        char path[261];
        std::memset(path, 'x', sizeof path);
        const int found = mfpaddress::FindDriverFile(printer_, c.wanted, path, sizeof path);
        // FindDriverFile returns 1 on a match and 0 otherwise. An empty expected path in the table
        // stands for 0.
        EXPECT_EQ(found, c.path.empty() ? 0 : 1) << c.wanted;
        // The path is compared only on a match. On no match the buffer's content is not checked.
        if (found) {
            EXPECT_EQ(std::string(path), c.path) << c.wanted;
        }
    }
}

TEST_F(DriverFilesTest, PathThatDoesNotFitIsNotFound)
{
    // Length of the full path without its terminator. With length + 1 bytes the path and its
    // terminator fit exactly and the file is found. With length bytes it misses by one, and that
    // counts as not found rather than a cut path.
    const size_t length = DriverDirectory().size() + std::strlen("/fennor.DLL");
    std::string path(length + 1, 'x');
    EXPECT_EQ(mfpaddress::FindDriverFile(printer_, "fennor", path.data(), length + 1), 1);
    EXPECT_EQ(mfpaddress::FindDriverFile(printer_, "fennor", path.data(), length), 0);
    // A null printer handle finds nothing, whatever the buffer size.
    EXPECT_EQ(mfpaddress::FindDriverFile(nullptr, "fennor", path.data(), path.size()), 0);
}

TEST(FindDependentFile9x, ListedNameInTheSystemDirectory)
{
    mfptest::TempRoot root;
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                        "System\\CurrentControlSet\\Control\\Print\\Environments\\Windows 4.0\\Drivers\\Lumora 9x", 0,
                        nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // Three names, each ended by a NUL. The literal's own final NUL makes the double NUL that
    // closes a REG_MULTI_SZ, and sizeof includes it.
    const char list[] = "QV1DISC.DLL\0Fennor.Dll\0FENNOR.DAT\0";
    RegSetValueExA(key, "Dependent Files", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE *>(list), sizeof list);
    RegCloseKey(key);
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, sizeof system);

    char path[261] = {};
    // "fennor" is in both Fennor.Dll and FENNOR.DAT. The earlier entry in the list wins, and the
    // case-different QV1DISC.DLL does not match.
    EXPECT_EQ(mfpaddress::FindDependentFile9x("Lumora 9x", "fennor", path, sizeof path), 1);
    // The result is the system directory, a forward slash, and the name exactly as listed.
    EXPECT_EQ(std::string(path), std::string(system) + "/Fennor.Dll");
    EXPECT_EQ(mfpaddress::FindDependentFile9x("Lumora 9x", ".dat", path, sizeof path), 1);
    EXPECT_EQ(std::string(path), std::string(system) + "/FENNOR.DAT");
    EXPECT_EQ(mfpaddress::FindDependentFile9x("Lumora 9x", "absent", path, sizeof path), 0);
    // A driver with no key under the Windows 4.0 environment yields 0.
    EXPECT_EQ(mfpaddress::FindDependentFile9x("Other driver", "fennor", path, sizeof path), 0);
}

}  // namespace
