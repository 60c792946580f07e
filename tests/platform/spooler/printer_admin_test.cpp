// Opening, adding and deleting printers: names, duplicates, missing drivers.
#include "spooler_fixture.h"

using namespace platformtest;

namespace {

class PrinterAdminTest : public SpoolerTest {
protected:
    // Only the driver is installed here; each test adds the printers it needs.
    void SetUp() override { InstallDriver(kDriver); }
};

TEST_F(PrinterAdminTest, AddPrinterRefusesWhatCannotBeAPrinter)
{
    ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
    const struct {
        const char *what;
        std::string name, port, driver;
        DWORD error;
    } cases[] = {
        {"empty name", "", "P", kDriver, ERROR_INVALID_PRINTER_NAME},
        {"backslash", "a\\b", "P", kDriver, ERROR_INVALID_PRINTER_NAME},
        {"comma", "a,b", "P", kDriver, ERROR_INVALID_PRINTER_NAME},
        {"221 characters", std::string(221, 'n'), "P", kDriver, ERROR_INVALID_PRINTER_NAME},
        {"no port", "NoPort", "", kDriver, ERROR_UNKNOWN_PORT},
        {"driver not installed", "NoDriver", "P", "Missing Driver", ERROR_UNKNOWN_PRINTER_DRIVER},
        {"same name in other case", "OFFICE", "P", kDriver, ERROR_PRINTER_ALREADY_EXISTS},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddLocalPrinter(c.name, c.port, PRINTER_ATTRIBUTE_LOCAL, c.driver), c.error) << c.what;
    EXPECT_EQ(AddLocalPrinter(std::string(220, 'n'), "P"), static_cast<DWORD>(ERROR_SUCCESS));

    // Adding a printer on another server is refused with ERROR_INVALID_NAME.
    std::string remote = "\\\\server";
    PRINTER_INFO_2A info{};
    SetLastError(0xDEAD);
    EXPECT_EQ(AddPrinterA(remote.data(), 2, reinterpret_cast<LPBYTE>(&info)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    SetLastError(0xDEAD);
    // Only level 2 is accepted for AddPrinterA; level 1 gives ERROR_INVALID_LEVEL.
    EXPECT_EQ(AddPrinterA(nullptr, 1, reinterpret_cast<LPBYTE>(&info)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
    SetLastError(0xDEAD);
    EXPECT_EQ(AddPrinterA(nullptr, 2, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PrinterAdminTest, AttributesAreKeptAsGiven)
{
    // Callers set up printers with neither the local nor the network bit on purpose.
    for (const DWORD attributes : {0u, 0x40u, 0x10u, 0x50u, 0x248u}) {
        // The name carries the attribute value in decimal, so 0x248 gives "P584" and no two
        // iterations add the same printer.
        const std::string name = "P" + std::to_string(attributes);
        ASSERT_EQ(AddLocalPrinter(name, "IP_1.2.3.4", attributes), static_cast<DWORD>(ERROR_SUCCESS));
        OpenedPrinter printer(name);
        DWORD needed = 0;
        std::vector<BYTE> buffer(2048);
        ASSERT_TRUE(GetPrinterA(printer.get(), 2, buffer.data(), 2048, &needed));
        EXPECT_EQ(reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data())->Attributes, attributes);
    }
}

TEST_F(PrinterAdminTest, OpenPrinterFindsPrintersOnlyAndResetsTheHandleOnFailure)
{
    ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    std::string office = "Office";
    ASSERT_TRUE(OpenPrinterA(office.data(), &handle, &defaults));
    EXPECT_TRUE(ClosePrinter(handle));

    // Covers a missing name, an empty one, an overlong one and server-style names with no queue,
    // an empty queue, no server, an extra part or an unknown queue.
    const std::string refused[] = {"Nowhere",   "",        std::string(300, 'x'), "\\\\srv",
                                   "\\\\srv\\", "\\\\\\q", "\\\\srv\\a\\b",       "\\\\srv\\unknown"};
    // The loop variable is a copy because OpenPrinterA needs a writable name.
    for (std::string name : refused) {
        // The handle is preset to a nonzero marker, so the later check proves a failed open writes
        // null.
        handle = reinterpret_cast<HANDLE>(0x99);
        SetLastError(0xDEAD);
        EXPECT_FALSE(OpenPrinterA(name.data(), &handle, nullptr)) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME)) << name;
        EXPECT_EQ(handle, nullptr) << name;
    }
    EXPECT_FALSE(OpenPrinterA(nullptr, &handle, nullptr));
    SetLastError(0xDEAD);
    EXPECT_FALSE(OpenPrinterA(office.data(), nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PrinterAdminTest, TheRecordIsNamedAfterItsKeyEvenWhenItsNameValueDisagrees)
{
    ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Office", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const char other[] = "Somewhere else";
    // Overwrites the stored Name value; the record must ignore it and report the spelling used to
    // open the printer.
    ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE *>(other), sizeof other),
              ERROR_SUCCESS);
    RegCloseKey(key);
    OpenedPrinter printer("OFFICE");
    std::vector<BYTE> buffer(2048);
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterA(printer.get(), 2, buffer.data(), 2048, &needed));
    EXPECT_EQ(Text(reinterpret_cast<PRINTER_INFO_2A *>(buffer.data())->pPrinterName), "OFFICE");
}

TEST_F(PrinterAdminTest, DeletedPrinterIsGoneForNewAndOldHandles)
{
    ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
    // Opened before the delete, so it tests what a handle that outlives its printer sees.
    OpenedPrinter other("Office");
    {
        // Closed at the end of this scope, right after the delete, leaving only the older handle.
        OpenedPrinter printer("Office");
        ASSERT_TRUE(DeletePrinterA(printer.get()));
    }
    DWORD needed = 0;
    SetLastError(0xDEAD);
    EXPECT_FALSE(GetPrinterA(other.get(), 2, nullptr, 0, &needed));
    // Calls through the surviving handle fail with ERROR_INVALID_PRINTER_NAME.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(OpenedPrinter("Office").get(), nullptr);
    EXPECT_FALSE(DeletePrinter(other.get()));
}

TEST_F(PrinterAdminTest, SetPrinterChangesTheRecordButNotTheName)
{
    ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
    OpenedPrinter printer("Office");
    std::vector<BYTE> buffer(2048);
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterA(printer.get(), 2, buffer.data(), 2048, &needed));
    // The copy still points into buffer for its texts, so buffer must stay alive until the
    // SetPrinterA calls are done.
    auto info = *reinterpret_cast<PRINTER_INFO_2A *>(buffer.data());
    std::string port = "IP_10.0.0.6";
    info.pPortName = port.data();
    ASSERT_TRUE(SetPrinterA(printer.get(), 2, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();
    std::vector<BYTE> after(2048);
    ASSERT_TRUE(GetPrinterA(printer.get(), 2, after.data(), 2048, &needed));
    EXPECT_EQ(Text(reinterpret_cast<PRINTER_INFO_2A *>(after.data())->pPortName), "IP_10.0.0.6");
    // The comment is unchanged, so SetPrinterA writes back what the record holds rather than only
    // the fields the test changed.
    EXPECT_EQ(Text(reinterpret_cast<PRINTER_INFO_2A *>(after.data())->pComment), "by the test");

    std::string renamed = "Elsewhere";
    info.pPrinterName = renamed.data();
    SetLastError(0xDEAD);
    // A level 2 record with a different name is refused with ERROR_NOT_SUPPORTED, not applied as a
    // rename.
    EXPECT_FALSE(SetPrinterA(printer.get(), 2, reinterpret_cast<LPBYTE>(&info), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

}  // namespace
