// GetIPAddressForAddrBk: the 15-byte address field from the printer host lookup and its
// fallbacks (name lookup, IPX devices found over SAP, the machine-wide discovery cache).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

using AddressExport = int (*)(char *, char *);

const std::string kMachineCache = "Software\\RX-5080\\Varnak Lumora RX-5080 Client\\KV-JobWatch\\PrinterDiscovery";

class AddressBookTest : public DeviceTest {
protected:
    AddressBookTest() : export_(mirvale_.Library().Find<AddressExport>("GetIPAddressForAddrBk")) {}

    // The 16 bytes the caller gives, the 16th kept as '#' to see what is written.
    std::string Field(const char *printer, int expectedResult = 1)
    {
        char field[16];
        std::memset(field, '#', sizeof field);
        std::string name = printer;
        EXPECT_EQ(export_(name.data(), field), expectedResult) << printer;
        EXPECT_EQ(field[15], '#') << printer;
        return std::string(field, 15);
    }

    AddressExport export_;
};

std::string Padded(const std::string &text) { return text + std::string(15 - text.size(), '\0'); }

TEST_F(AddressBookTest, FieldIsExactlyFifteenBytes)
{
    addresstest::AddLocalPrinter("Full", "IP_FULL");
    addresstest::AddTcpIpPort("IP_FULL", "192.168.100.200");
    addresstest::AddLocalPrinter("Named", "NAMED");
    addresstest::AddTcpIpPort("NAMED", "", "localhost");
    addresstest::AddLocalPrinter("Lost", "LOST");
    addresstest::AddTcpIpPort("LOST", "", "no-such-host.invalid");
    addresstest::AddLocalPrinter("Cached", "CACHED");
    addresstest::AddTcpIpPort("CACHED", "", "no-such-host.invalid");
    addresstest::SetText(HKEY_LOCAL_MACHINE, kMachineCache, "CACHED", "10.20.30.40");

    EXPECT_EQ(Field("Full"), "192.168.100.200");  // no terminator within the 15 bytes
    EXPECT_EQ(Field("Office"), Padded("127.0.0.1"));
    EXPECT_EQ(Field("Named"), Padded("127.0.0.1"));
    EXPECT_EQ(Field("Lost"), "000.000.000.000");
    EXPECT_EQ(Field("Cached"), Padded("10.20.30.40"));
    EXPECT_EQ(Field("Nobody"), "000.000.000.000");
}

TEST_F(AddressBookTest, NullArguments)
{
    char printer[] = "Office";
    EXPECT_EQ(export_(printer, nullptr), 0);
    char field[16];
    std::memset(field, '#', sizeof field);
    EXPECT_EQ(export_(nullptr, field), 1);
    EXPECT_EQ(std::string(field, 16), "000.000.000.000#");
}

TEST_F(AddressBookTest, HostNameThatDoesNotResolveFallsBackToTheIpxDevice)
{
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "enable", "00000001:000000000001"}).exitCode, 0);
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "provider", "add", "Novell IPX/SPX SAP Name Provider"}).exitCode, 0);
    mfptest::DevSimOptions options;
    options.profile = mfpaddress::VendorOid("2.3.50.1.2.3.1.2.1") + "|4|lumora-ipx\n";
    options.extraArguments = {"--ipx", "0000000A:00C0A8010203", "--sap", "LUMORA"};
    mfptest::DevSim device(options);
    addresstest::AddLocalPrinter("Netware", "NW");
    addresstest::AddTcpIpPort("NW", "", "lumora-ipx");
    // The IPX address is cut to the field's 15 bytes, as the field has always been.
    EXPECT_EQ(Field("Netware"), "0000000A-00C0A8");
}

}  // namespace
