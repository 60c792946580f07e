// The printer host lookup of the dialog exports: every pass on its own printer, and the
// machine-wide discovery cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "address/printer_host.h"
#include "printer_setup.h"
#include "temp_root.h"

using namespace addresstest;
using mfpaddress::FindPrinterHost;
using mfpaddress::ReadMachineDiscoveryCache;

namespace {

const std::string kMonitors = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\";
const std::string kMachineCache = "Software\\RX-5080\\Varnak Lumora RX-5080 Client\\KV-JobWatch\\PrinterDiscovery";

struct HostCase {
    const char *printer;
    int result;
    const char *output;  // "(unchanged)" when the output keeps its earlier text
};

class PrinterHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddConnection("srv", "share", "\\\\srv\\share");
        AddLocalPrinter("Share1", "\\\\fs\\queue");
        AddLocalPrinter("Odd", "C\\x\\y");  // '\' as second character, no leading one
        AddLocalPrinter("Tcp1", "IP_192.168.0.20");
        AddTcpIpPort("IP_192.168.0.20", "192.168.0.20");
        AddLocalPrinter("Tcp2", "P7");
        AddTcpIpPort("P7", "", "printer7");
        AddLocalPrinter("Aipp1", "AIPP1");
        SetText(HKEY_LOCAL_MACHINE, kMonitors + "AIPP Port\\Ports\\AIPP1", "Url", "http://10.0.0.3/ipp/port1");
        AddLocalPrinter("Aipp2", "AIPP2");
        SetText(HKEY_LOCAL_MACHINE, kMonitors + "AIPP Port\\Ports\\AIPP2", "Url", "http://host.example/ipp");
        AddLocalPrinter("Lpr1", "LPR1");
        SetText(HKEY_LOCAL_MACHINE, kMonitors + "LPR Port\\Ports\\LPR1", "Server Name", "lprhost");
        AddLocalPrinter("Lpr2", "LPR2");
        SetText(HKEY_LOCAL_MACHINE, kMonitors + "LPR Port\\Ports\\LPR2", "Server Name", "10.0.0.4");
    }

    mfptest::TempRoot root;
};

TEST_F(PrinterHost, EachPassDecidesForItsPrinter)
{
    const HostCase cases[] = {
        {"10.1.1.9,", 1, "10.1.1.9"},        // the address in the name
        {"\\\\srv\\share", 1, "srv"},        // network pass
        {"share1", 1, "fs"},                 // local pass, share port (letter case ignored)
        {"Odd", 1, "C\\x\\y"},               // ... taken whole without a leading backslash
        {"Aipp1", 2, "10.0.0.3"},            // local pass, AIPP host ending in a digit
        {"VARNAK Lumora PCL", 1, "srv"},     // connections pass, on the driver name
        {"Tcp1", 2, "192.168.0.20"},         // port monitor pass: IPAddress
        {"Tcp2", 1, "printer7"},             // port monitor pass: HostName
        {"Lpr1", 1, "lprhost"},              // port monitor pass: LPR server name
        {"Lpr2", 2, "10.0.0.4"},             // ... made of digits and dots
        {"Aipp2", 1, "(unchanged)"},         // AIPP host ends in a letter: all-printers pass
        {"\\\\server\\queue", 1, "server"},  // found by no pass: the name's server
        {"Nobody", 0, "(unchanged)"},
    };
    for (const HostCase &c : cases) {
        char printer[64];
        std::strcpy(printer, c.printer);
        char output[256];
        std::strcpy(output, "(unchanged)");
        EXPECT_EQ(FindPrinterHost(printer, output, nullptr), c.result) << c.printer;
        EXPECT_STREQ(output, c.output) << c.printer;
    }
}

TEST_F(PrinterHost, TrailingCommaIsRemovedFromTheCallersText)
{
    char printer[] = "10.1.1.9,";
    char output[256] = {};
    EXPECT_EQ(FindPrinterHost(printer, output, nullptr), 1);
    EXPECT_STREQ(printer, "10.1.1.9");
}

TEST_F(PrinterHost, OnWindows9xAnyLocalPortNamesTheServer)
{
    setenv("MFP_WINVER", "9x:4.10", 1);
    char printer[] = "Tcp1";
    char output[256] = {};
    EXPECT_EQ(FindPrinterHost(printer, output, nullptr), 1);
    unsetenv("MFP_WINVER");
    EXPECT_STREQ(output, "IP_192.168.0.20");
}

TEST_F(PrinterHost, LongValuesAreCutToTheOutputBuffer)
{
    AddLocalPrinter("Long", "LONG1");
    SetText(HKEY_LOCAL_MACHINE, kMonitors + "LPR Port\\Ports\\LONG1", "Server Name", std::string(254, 'h'));
    char printer[] = "Long";
    char output[mfpaddress::kHostSize + 1];
    std::memset(output, 'x', sizeof output);
    EXPECT_EQ(FindPrinterHost(printer, output, nullptr), 1);
    EXPECT_EQ(std::strlen(output), 254u);
    EXPECT_EQ(output[mfpaddress::kHostSize], 'x');

    // A value too long for the 255-byte read counts as missing: the lookup goes on.
    SetText(HKEY_LOCAL_MACHINE, kMonitors + "LPR Port\\Ports\\LONG1", "Server Name", std::string(300, 'h'));
    std::strcpy(output, "(unchanged)");
    EXPECT_EQ(FindPrinterHost(printer, output, nullptr), 1);
    EXPECT_STREQ(output, "(unchanged)");
}

TEST_F(PrinterHost, MachineDiscoveryCacheIsReadByPort)
{
    SetText(HKEY_LOCAL_MACHINE, kMachineCache, "P7", "0000000A-00C0A8010203");
    char output[256];
    std::strcpy(output, "stale");
    EXPECT_EQ(ReadMachineDiscoveryCache("Tcp2", output), 1);
    EXPECT_STREQ(output, "0000000A-00C0A8010203");
    std::strcpy(output, "stale");
    EXPECT_EQ(ReadMachineDiscoveryCache("Tcp1", output), 1);
    EXPECT_STREQ(output, "");
    std::strcpy(output, "stale");
    EXPECT_EQ(ReadMachineDiscoveryCache("Nobody", output), 1);
    EXPECT_STREQ(output, "");
}

}  // namespace
