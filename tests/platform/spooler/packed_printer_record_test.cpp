// GetPrinterA's packed records: layout, pointers inside the caller's buffer, the required-size
// protocol and its errors.
#include <cstddef>
#include <cstring>

#include "spooler_fixture.h"

using namespace platformtest;

namespace {

class PackedPrinterRecordTest : public SpoolerTest {
protected:
    void SetUp() override
    {
        InstallDriver(kDriver);
        ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5", PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }
};

// Every text pointer of a record must point behind the records and inside the needed size.
void ExpectInside(const BYTE *buffer, size_t size, size_t recordsSize, LPCSTR text, const char *field)
{
    // A null text is allowed here; callers that require a value check for null themselves.
    if (!text) return;
    const auto *at = reinterpret_cast<const BYTE *>(text);
    EXPECT_GE(at, buffer + recordsSize) << field;
    EXPECT_LT(at, buffer + size) << field;
    // The third check catches a string that starts inside but runs off the end: five characters at
    // size - 5 pass the first two checks but need six bytes with the zero.
    EXPECT_LE(at + std::strlen(text) + 1, buffer + size) << field;
}

TEST(PrinterInfoLayout, FieldsSitWhereWindowsCallersExpectThem)
{
    struct Offset {
        const char *field;
        size_t actual, expected;
    };
    // The expected offsets follow from 8-byte pointers in the Windows field order: pPortName is
    // the fourth pointer, so 3 × 8 = 24, and Attributes follows pSecurityDescriptor at 96 + 8 =
    // 104.
    const Offset offsets[] = {
        {"pServerName", offsetof(PRINTER_INFO_2A, pServerName), 0},
        {"pPortName", offsetof(PRINTER_INFO_2A, pPortName), 24},
        {"pDevMode", offsetof(PRINTER_INFO_2A, pDevMode), 56},
        {"pSecurityDescriptor", offsetof(PRINTER_INFO_2A, pSecurityDescriptor), 96},
        {"Attributes", offsetof(PRINTER_INFO_2A, Attributes), 104},
        {"Status", offsetof(PRINTER_INFO_2A, Status), 124},
        {"AveragePPM", offsetof(PRINTER_INFO_2A, AveragePPM), 132},
        {"sizeof PRINTER_INFO_2A", sizeof(PRINTER_INFO_2A), 136},
        {"DRIVER_INFO_3A pDependentFiles", offsetof(DRIVER_INFO_3A, pDependentFiles), 56},
        {"sizeof DRIVER_INFO_3A", sizeof(DRIVER_INFO_3A), 80},
        {"sizeof PRINTER_INFO_4A", sizeof(PRINTER_INFO_4A), 24},
    };
    for (const auto &offset : offsets) EXPECT_EQ(offset.actual, offset.expected) << offset.field;
}

TEST_F(PackedPrinterRecordTest, Level2RecordComesFirstAndItsTextsFollowInsideTheBuffer)
{
    // The printer was added as "Office", so opening it as "office" only works if names match
    // without regard to case.
    OpenedPrinter printer("office");  // names are case-insensitive
    ASSERT_NE(printer.get(), nullptr);
    const auto buffer =
        ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterA(printer.get(), 2, b, s, n); });
    ASSERT_GE(buffer.size(), sizeof(PRINTER_INFO_2A));
    const auto &info = *reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
    // All ten text fields must be present and lie inside the buffer behind the single record.
    const std::pair<const char *, LPCSTR> texts[] = {
        {"pPrinterName", info.pPrinterName}, {"pShareName", info.pShareName},
        {"pPortName", info.pPortName},       {"pDriverName", info.pDriverName},
        {"pComment", info.pComment},         {"pLocation", info.pLocation},
        {"pSepFile", info.pSepFile},         {"pPrintProcessor", info.pPrintProcessor},
        {"pDatatype", info.pDatatype},       {"pParameters", info.pParameters},
    };
    for (const auto &[field, text] : texts) {
        ASSERT_NE(text, nullptr) << field;
        ExpectInside(buffer.data(), buffer.size(), sizeof(PRINTER_INFO_2A), text, field);
    }
    EXPECT_EQ(info.pServerName, nullptr);  // a local printer has no server
    EXPECT_EQ(Text(info.pPrinterName), "Office");
    EXPECT_EQ(Text(info.pPortName), "IP_10.0.0.5");
    EXPECT_EQ(Text(info.pDriverName), kDriver);
    // No comment is passed to AddLocalPrinter here, yet "by the test" is expected, so that call is
    // expected to set it.
    EXPECT_EQ(Text(info.pComment), "by the test");
    EXPECT_EQ(Text(info.pPrintProcessor), "winprint");
    EXPECT_EQ(Text(info.pDatatype), "RAW");
    EXPECT_EQ(info.Attributes, DWORD{PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED});
    EXPECT_EQ(info.pDevMode, nullptr);
    EXPECT_EQ(info.pSecurityDescriptor, nullptr);
}

TEST_F(PackedPrinterRecordTest, EveryLevelAnswersTheSizeQuestionAndRefusesAShortBuffer)
{
    OpenedPrinter printer("Office");
    struct Case {
        DWORD level;
        size_t recordSize;
    };
    for (const Case level :
         {Case{1, sizeof(PRINTER_INFO_1A)}, Case{2, sizeof(PRINTER_INFO_2A)}, Case{4, sizeof(PRINTER_INFO_4A)}}) {
        SCOPED_TRACE(level.level);
        DWORD needed = 0;
        SetLastError(0);
        EXPECT_FALSE(GetPrinterA(printer.get(), level.level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        // needed must be larger than the bare record, since the texts that follow it count too.
        EXPECT_GT(needed, level.recordSize);

        // The buffer is filled with 0xAB so that an unchanged first byte after the short call
        // shows nothing was written.
        std::vector<BYTE> buffer(needed, 0xAB);
        DWORD shortNeeded = 0;
        SetLastError(0xDEAD);
        // One byte less than reported must be refused, and the refusal must report the same needed
        // size again.
        EXPECT_FALSE(GetPrinterA(printer.get(), level.level, buffer.data(), needed - 1, &shortNeeded));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(shortNeeded, needed);
        EXPECT_EQ(buffer[0], 0xAB) << "a refused call must not write";

        EXPECT_TRUE(GetPrinterA(printer.get(), level.level, buffer.data(), needed, &needed));
    }
    std::vector<BYTE> level1(512);
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterA(printer.get(), 1, level1.data(), 512, &needed));
    const auto &info1 = *reinterpret_cast<const PRINTER_INFO_1A *>(level1.data());
    EXPECT_EQ(Text(info1.pName), "Office");
    // Level 1's description is built from comma-separated parts, with the printer name and the
    // driver name first.
    EXPECT_EQ(Text(info1.pDescription), "Office,Lumora Driver,");
    // The reported needed size is used as the bound, not the 512-byte buffer, so the text must lie
    // within what the call said it used.
    ExpectInside(level1.data(), needed, sizeof info1, info1.pDescription, "pDescription");
}

TEST_F(PackedPrinterRecordTest, BadArgumentsGiveDefinedErrors)
{
    OpenedPrinter printer("Office");
    // A handle that was really opened and then closed, so the case tests a stale handle rather
    // than a value that never was one.
    HANDLE closed = nullptr;
    std::string name = "Office";
    ASSERT_TRUE(OpenPrinterA(name.data(), &closed, nullptr));
    ASSERT_TRUE(ClosePrinter(closed));
    BYTE buffer[1024];
    DWORD needed = 0;
    struct Case {
        const char *what;
        HANDLE handle;
        DWORD level;
        LPBYTE buffer;
        DWORD size;
        LPDWORD needed;
        DWORD error;
    };
    const Case cases[] = {
        {"level 3", printer.get(), 3, buffer, sizeof buffer, &needed, ERROR_INVALID_LEVEL},
        {"no size out", printer.get(), 2, buffer, sizeof buffer, nullptr, ERROR_INVALID_PARAMETER},
        {"size without buffer", printer.get(), 2, nullptr, 500, &needed, ERROR_INVALID_USER_BUFFER},
        {"null handle", nullptr, 2, buffer, sizeof buffer, &needed, ERROR_INVALID_HANDLE},
        {"closed handle", closed, 2, buffer, sizeof buffer, &needed, ERROR_INVALID_HANDLE},
        {"made-up handle", reinterpret_cast<HANDLE>(0x1234), 2, buffer, sizeof buffer, &needed, ERROR_INVALID_HANDLE},
    };
    for (const auto &c : cases) {
        SetLastError(0);
        EXPECT_FALSE(GetPrinterA(c.handle, c.level, c.buffer, c.size, c.needed)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // Closing the stale handle a second time must fail too.
    EXPECT_FALSE(ClosePrinter(closed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(PackedPrinterRecordTest, ARecordValueOfTheWrongTypeIsReportedNotMisread)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Office", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // Attributes is stored as the text "64", three bytes with its zero; the spooler must report
    // ERROR_INVALID_DATA rather than read the text as a number.
    const char text[] = "64";
    ASSERT_EQ(RegSetValueExA(key, "Attributes", 0, REG_SZ, reinterpret_cast<const BYTE *>(text), sizeof text),
              ERROR_SUCCESS);
    RegCloseKey(key);

    OpenedPrinter printer("Office");
    DWORD needed = 0;
    SetLastError(0xDEAD);
    EXPECT_FALSE(GetPrinterA(printer.get(), 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

}  // namespace
