// A machine's exported print set-up (driver, standard TCP/IP port, printer with printer data,
// connection) imported as it is and then read through the spooler's calls.
#include <cstring>
#include <filesystem>

#include "spooler_fixture.h"

using namespace platformtest;

namespace {

class RegImportTest : public SpoolerTest {
protected:
    // Runs before every test body and imports the exported set-up into the fixture's fresh root. A
    // fatal assertion here makes gtest skip the body, so no test reads a half-imported set-up. The
    // importer's error text is streamed into the failure message.
    void SetUp() override
    {
        // Beside this source file (the build compiles it by its full path).
        const auto file = (std::filesystem::path(__FILE__).parent_path() / "fixtures/print_setup.reg").string();
        // Zeroed so that the streamed message is terminated even when the importer writes no text.
        char error[512] = {};
        ASSERT_EQ(MfpRegImportFileA(file.c_str(), error, sizeof error), ERROR_SUCCESS) << error;
    }

    // Reads one printer data value as text. On failure it returns "<error N>" carrying the status,
    // so a failing expectation shows the call's status in the compared value.
    std::string PrinterData(HANDLE printer, const char *name)
    {
        // The call takes a non-const name pointer, so the name is copied into a writable string
        // first.
        std::string writable = name;
        char text[260] = {};
        DWORD needed = 0;
        // Only 259 of the 260 zeroed bytes are offered, so the last byte stays zero and the value
        // always reads back as a terminated string. The value type is not asked for (null
        // pointer).
        const DWORD status =
            GetPrinterDataA(printer, writable.data(), nullptr, reinterpret_cast<LPBYTE>(text), 259, &needed);
        // For example, a status of 2 yields "<error 2>", which the local printer's missing SNMP
        // address value is expected to give.
        return status == ERROR_SUCCESS ? text : "<error " + std::to_string(status) + ">";
    }
};

TEST_F(RegImportTest, TheLocalPrinterReadsBackWithItsRecordDataAndDriver)
{
    // The handle is null if the open failed, and the last error is then printed with the failed
    // assertion.
    OpenedPrinter printer("Lumora 940 Floor 3");
    ASSERT_NE(printer.get(), nullptr) << GetLastError();
    // Level 2 is read with ReadPacked's size query and fill. The string pointers in the record
    // point into this buffer, so record must outlive info.
    const auto record =
        ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterA(printer.get(), 2, b, s, n); });
    const auto &info = *reinterpret_cast<const PRINTER_INFO_2A *>(record.data());
    // A local printer has no server name, so the raw pointer is compared with null rather than
    // going through Text.
    EXPECT_EQ(info.pServerName, nullptr);
    EXPECT_EQ(Text(info.pPrinterName), "Lumora 940 Floor 3");
    EXPECT_EQ(Text(info.pShareName), "Floor3");
    EXPECT_EQ(Text(info.pPortName), "IP_192.168.10.40");
    EXPECT_EQ(Text(info.pDriverName), "Lumora 940 PCL");
    EXPECT_EQ(Text(info.pComment), "Copy room, next to the stairs");
    EXPECT_EQ(Text(info.pLocation), "Building B / 3rd floor");
    // The attribute word must come back exactly as it was imported, not rebuilt from other fields.
    EXPECT_EQ(info.Attributes, 0xA48u);
    EXPECT_EQ(info.Priority, 1u);

    EXPECT_EQ(PrinterData(printer.get(), "SNMP Community"), "floor3-ro");
    EXPECT_EQ(PrinterData(printer.get(), "DefName"), "Lumora 940");
    // The local printer has no such value; the connection in the next test does.
    EXPECT_EQ(PrinterData(printer.get(), "SNMPIPAddress"), "<error 2>");

    // A null environment asks for the driver of the handle's own environment.
    const auto driver =
        ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterDriverA(printer.get(), nullptr, 3, b, s, n); });
    const auto &driverInfo = *reinterpret_cast<const DRIVER_INFO_3A *>(driver.data());
    // Driver files resolve under the per-test emulated root, not the host system. The expected
    // paths use forward slashes.
    const std::string directory = (root_.Path() / "Windows/System32/spool/drivers/x64/3").string();
    EXPECT_EQ(Text(driverInfo.pDriverPath), directory + "/UNIDRV.DLL");
    std::vector<std::string> dependents;
    // The dependent files are a run of NUL-terminated names closed by an empty one. The walk steps
    // strlen + 1 bytes each time and stops at that empty name, keeping the stored order for the
    // comparison below.
    for (LPCSTR file = driverInfo.pDependentFiles; *file; file += std::strlen(file) + 1) dependents.emplace_back(file);
    EXPECT_EQ(dependents, (std::vector<std::string>{directory + "/QV1Disc.dll", directory + "/Fennor.dll",
                                                    directory + "/qv1mi.dll"}));
}

TEST_F(RegImportTest, TheConnectionOpensByServerAndShare)
{
    // The escaped literal is a connection name of the form \\server\share.
    OpenedPrinter printer("\\\\printsrv01\\Lumora-Annex");
    ASSERT_NE(printer.get(), nullptr) << GetLastError();
    const auto record =
        ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterA(printer.get(), 2, b, s, n); });
    const auto &info = *reinterpret_cast<const PRINTER_INFO_2A *>(record.data());
    // The server part keeps its leading backslashes, and the share name is only the part after the
    // server.
    EXPECT_EQ(Text(info.pServerName), "\\\\printsrv01");
    EXPECT_EQ(Text(info.pShareName), "Lumora-Annex");
    EXPECT_EQ(Text(info.pPortName), "IP_192.168.20.7");
    // Only the bits in mask 0x50 are checked: 0x10 must be set and 0x40 clear. Any other bits may
    // vary.
    EXPECT_EQ(info.Attributes & 0x50u, 0x10u);
    // The imported connection carries the SNMP address value that the local printer lacks.
    EXPECT_EQ(PrinterData(printer.get(), "SNMPIPAddress"), "192.168.20.7");
}

TEST_F(RegImportTest, EnumerationSeesBothAndThePortKeyIsWhereItsMonitorKeepsIt)
{
    DWORD count = 0;
    // The packed records are discarded; only the count written by the filling call is checked.
    ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return EnumPrintersA(0x7E, nullptr, 2, b, s, n, &count); });
    // The count covers exactly the imported local printer and the connection.
    EXPECT_EQ(count, 2u);

    HKEY port = nullptr;
    // The port is looked up with plain registry calls under the port monitor's Ports key,
    // bypassing the spooler. This shows the import put it where the monitor reads it.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP "
                            "Port\\Ports\\IP_192.168.10.40",
                            0, KEY_QUERY_VALUE, &port),
              ERROR_SUCCESS);
    char address[260] = {};
    // Size in bytes, passed in as the buffer's capacity and updated by the call.
    DWORD size = sizeof address;
    EXPECT_EQ(RegQueryValueExA(port, "IPAddress", nullptr, nullptr, reinterpret_cast<LPBYTE>(address), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(address, "192.168.10.40");
    // Only reached when the key opened, because a failed ASSERT_EQ returns from the test first.
    RegCloseKey(port);
}

}  // namespace
