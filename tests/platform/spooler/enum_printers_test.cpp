// EnumPrintersA: which printers each flag returns, the size protocol over several records, and
// what a broken record does to an enumeration.
#include <clocale>

#include "spooler_fixture.h"

using namespace platformtest;

namespace {

class EnumPrintersTest : public SpoolerTest {
protected:
    void SetUp() override
    {
        InstallDriver(kDriver);
        ASSERT_EQ(AddLocalPrinter("Office", "IP_10.0.0.5"), static_cast<DWORD>(ERROR_SUCCESS));
        ASSERT_EQ(AddLocalPrinter("Shared", "IP_10.0.0.6", PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED),
                  static_cast<DWORD>(ERROR_SUCCESS));
        ASSERT_EQ(AddLocalPrinter("OnShare", "\\\\srv\\q", PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_NETWORK),
                  static_cast<DWORD>(ERROR_SUCCESS));
        AddConnection("\\\\srv\\Queue", "IP_10.0.0.9");
    }

    // Collects the printer names of one PRINTER_ENUM_* query at level 2 in the order the records
    // come back, so callers that compare with a vector also check the order.
    std::vector<std::string> Names(DWORD flags)
    {
        DWORD count = 0;
        // The lambda fits EnumPrintersA to the (buffer, size, needed) shape ReadPacked passes in;
        // count is captured by reference, so it holds what the last call through the lambda wrote.
        const auto buffer =
            ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) { return EnumPrintersA(flags, nullptr, 2, b, s, n, &count); });
        std::vector<std::string> names;
        // The level 2 records sit as an array at the start of the buffer, and their text pointers
        // lead past it, so indexing them up to count reads each record.
        const auto *printers = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
        for (DWORD i = 0; i < count; ++i) names.push_back(Text(printers[i].pPrinterName));
        return names;
    }

    // Writes the HKEY_CURRENT_USER "Device" value that PRINTER_ENUM_DEFAULT is expected to read:
    // the printer name first, then comma-separated fields.
    void SetDefaultDevice(const std::string &device)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The length counts the terminating zero, so "Shared,winspool,Ne01:" is stored as 22
        // bytes.
        ASSERT_EQ(RegSetValueExA(key, "Device", 0, REG_SZ, reinterpret_cast<const BYTE *>(device.c_str()),
                                 static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(EnumPrintersTest, EachFlagReturnsItsPrintersAndCombinedFlagsReturnEachPrinterOnce)
{
    // Each expected list is compared as a whole vector, so it pins both membership and order;
    // OnShare is expected under both the local and network flags, and the combined flags must not
    // repeat it.
    const struct {
        DWORD flags;
        std::vector<std::string> expected;
    } cases[] = {
        {PRINTER_ENUM_LOCAL, {"Office", "OnShare", "Shared"}},
        {PRINTER_ENUM_CONNECTIONS, {"\\\\srv\\Queue"}},
        {PRINTER_ENUM_NETWORK, {"OnShare", "\\\\srv\\Queue"}},
        {PRINTER_ENUM_SHARED, {"Shared"}},
        {PRINTER_ENUM_REMOTE, {}},
        {PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, {"Office", "OnShare", "Shared", "\\\\srv\\Queue"}},
        {0x7E, {"Office", "OnShare", "Shared", "\\\\srv\\Queue"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        // A query that matches nothing may give no buffer to ReadPacked, so it is checked as a
        // bare size question; needed and count start at 1 so the zeros prove the call wrote them.
        if (c.expected.empty()) {
            DWORD needed = 1, count = 1;
            EXPECT_TRUE(EnumPrintersA(c.flags, nullptr, 2, nullptr, 0, &needed, &count));
            EXPECT_EQ(needed, 0u);
            EXPECT_EQ(count, 0u);
            continue;
        }
        EXPECT_EQ(Names(c.flags), c.expected);
    }
}

TEST_F(EnumPrintersTest, DefaultFlagReturnsTheUsersDefaultPrinter)
{
    SetDefaultDevice("Shared,winspool,Ne01:");
    EXPECT_EQ(Names(PRINTER_ENUM_DEFAULT), std::vector<std::string>{"Shared"});
}

// The default printer's name matches whatever its letter case, in a Turkish locale too, where 'I'
// is not the capital of 'i'.
TEST_F(EnumPrintersTest, DefaultPrinterNameMatchesWhateverTheLocale)
{
    SetDefaultDevice("OFFICE,winspool,Ne01:");
    // setlocale's returned string may be overwritten by the next setlocale call, so it is copied
    // before the locale is switched.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.ISO-8859-9"), nullptr) << "scripts/setup generates this locale";
    const std::vector<std::string> names = Names(PRINTER_ENUM_DEFAULT);
    // The locale is restored before the checks, so a failing EXPECT does not leave the rest of the
    // run in the Turkish locale.
    std::setlocale(LC_ALL, previous.c_str());
    // The Device value says "OFFICE", but the expected result is the stored spelling "Office".
    EXPECT_EQ(names, std::vector<std::string>{"Office"});
}

TEST_F(EnumPrintersTest, ConnectionsCarryTheirServerAndTheNetworkAttribute)
{
    DWORD count = 0;
    const auto buffer = ReadPacked([&](LPBYTE b, DWORD s, LPDWORD n) {
        return EnumPrintersA(PRINTER_ENUM_CONNECTIONS, nullptr, 2, b, s, n, &count);
    });
    ASSERT_EQ(count, 1u);
    const auto &info = *reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
    EXPECT_EQ(Text(info.pServerName), "\\\\srv");
    EXPECT_EQ(Text(info.pShareName), "Queue");
    EXPECT_EQ(Text(info.pPortName), "IP_10.0.0.9");
    // Masking with both bits checks that NETWORK is set and LOCAL is clear at once.
    EXPECT_EQ(info.Attributes & (PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_LOCAL),
              DWORD{PRINTER_ATTRIBUTE_NETWORK});
}

TEST_F(EnumPrintersTest, SizeProtocolCoversAllRecordsAndEveryLevel)
{
    for (const DWORD level : {1u, 2u, 4u}) {
        SCOPED_TRACE(level);
        // count starts at 7 so the check below proves a refused call resets it to 0.
        DWORD needed = 0, count = 7;
        BYTE one[1];
        // 0xDEAD is only a marker: if GetLastError still returned it, the call would not have set
        // an error.
        SetLastError(0xDEAD);
        EXPECT_FALSE(EnumPrintersA(0x7E, nullptr, level, one, sizeof one, &needed, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(count, 0u);
        std::vector<BYTE> buffer(needed + 1000);
        // The call gets exactly the reported size, not the vector's larger size, so needed itself
        // must be enough for all four printers at every level.
        ASSERT_TRUE(EnumPrintersA(0x7E, nullptr, level, buffer.data(), needed, &needed, &count));
        EXPECT_EQ(count, 4u);
    }
    std::vector<BYTE> buffer(8192);
    DWORD needed = 0, count = 0;
    ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), 8192, &needed, &count));
    const auto *info = reinterpret_cast<const PRINTER_INFO_4A *>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        // Names must lie past the record array: with three local printers and a 24-byte
        // PRINTER_INFO_4A, the first text byte can be no earlier than offset 72.
        EXPECT_GE(reinterpret_cast<const BYTE *>(info[i].pPrinterName), buffer.data() + count * sizeof *info);
        EXPECT_LT(reinterpret_cast<const BYTE *>(info[i].pPrinterName), buffer.data() + needed);
    }
}

TEST_F(EnumPrintersTest, BadArgumentsGiveDefinedErrors)
{
    DWORD needed = 0, count = 0;
    // A writable array, because the name field of the case table is an LPSTR.
    char server[] = "\\\\elsewhere";
    const struct {
        const char *what;
        DWORD flags;
        LPSTR name;
        DWORD level;
        LPDWORD needed, count;
        DWORD error;
    } cases[] = {
        {"no flags", 0, nullptr, 2, &needed, &count, ERROR_INVALID_FLAGS},
        {"unknown flag only", 0x1000, nullptr, 2, &needed, &count, ERROR_INVALID_FLAGS},
        {"level 3", PRINTER_ENUM_LOCAL, nullptr, 3, &needed, &count, ERROR_INVALID_LEVEL},
        {"another server", PRINTER_ENUM_NAME, server, 2, &needed, &count, ERROR_INVALID_NAME},
        {"no size out", PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, &count, ERROR_INVALID_PARAMETER},
        {"no count out", PRINTER_ENUM_LOCAL, nullptr, 2, &needed, nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const auto &c : cases) {
        SetLastError(0);
        // A null buffer with size 0 is a valid size question, so each failure can only come from
        // the argument the case changes.
        EXPECT_FALSE(EnumPrintersA(c.flags, c.name, c.level, nullptr, 0, c.needed, c.count)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST_F(EnumPrintersTest, APrinterWithABrokenRecordIsLeftOutOfTheList)
{
    HKEY key = nullptr;
    // Puts a Port value of the wrong type into Shared's record directly, bypassing the spooler
    // calls.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Shared", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const BYTE binary[] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExA(key, "Port", 0, REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
    RegCloseKey(key);
    // The extra parentheses keep the comma inside the braces from splitting the macro arguments;
    // the enumeration still succeeds and only Shared is missing.
    EXPECT_EQ(Names(PRINTER_ENUM_LOCAL), (std::vector<std::string>{"Office", "OnShare"}));
}

}  // namespace
