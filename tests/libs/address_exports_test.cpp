// The address exports of Mirvale (GetControllerAddress, GetControllerAddressforFax) and Tolsen
// (GetIPAddress, IsValidSNMPIPAddress) through the loaded libraries: each port kind, an
// unresolvable printer, zone indexes, address families, the longest addresses and the SNMP check
// with the printer's own community.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "printer_setup.h"

using namespace libstest;
using namespace addresstest;

namespace {

using ControllerAddress = int (*)(HANDLE, int, char *);
using ControllerAddressForFax = int (*)(int, char *, char *, HANDLE);
using IpAddressExport = void (*)(char *, int, char *, int *, int *, int);
using ValidAddressExport = int (*)(char *, HANDLE);

// The address buffer the exports are documented to need, plus guard bytes that must stay.
struct AddressBuffer {
    // The 259-character long address plus its terminator fills all 260 bytes exactly, so any byte
    // written beyond that lands in guard.
    char text[260];
    char guard[8];
    AddressBuffer()
    {
        std::memset(text, 0, sizeof text);
        // Every guard byte starts as 'G', so an overrun past text shows as a changed byte.
        std::memset(guard, 'G', sizeof guard);
    }
    // All eight guard bytes are compared as one string against eight 'G's; a single overwritten
    // byte makes the check false.
    bool GuardIntact() const { return std::string(guard, sizeof guard) == std::string(sizeof guard, 'G'); }
};

class AddressExportsTest : public ::testing::Test {
protected:
    // The two libraries are constructed from their file names, and each test looks up its exports
    // through Find.
    AddressExportsTest() : mirvale_("libmirvale.so"), tolsen_("libtolsen.so") {}

    // EXPECT_TRUE does not stop the test, so a failed open goes on with the null handle.
    HANDLE Open(const char *printer)
    {
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterA(const_cast<char *>(printer), &handle, nullptr));
        return handle;
    }

    // Members are constructed in declaration order and destroyed in reverse, so root_ exists
    // before both libraries and outlives them.
    mfptest::TempRoot root_;
    LoadedLibrary mirvale_;
    LoadedLibrary tolsen_;
};

// The printer "Office" on the port, and an IPX-length, a zone-carrying and the longest cache
// entries for the ports that need them.
const std::string kLongAddress(259, 'h');
const std::string kIpxAddress = "00000001:0000c0a80101";

// Office_TCP has an empty address and a host name, and the cases expect it to come back as
// 127.0.0.1.
void SetUpPorts()
{
    AddTcpIpPort("IP_10.1.2.3", "10.1.2.3");
    AddTcpIpPort("Office_TCP", "", "localhost");
    // The zone index "%3" is kept by the controller exports, while GetIPAddress hands back only
    // "fe80::5".
    AddDiscoveryEntry(0, "IP_zone", "fe80::5%3");
    AddDiscoveryEntry(0, "IP_ipx", kIpxAddress);
    AddDiscoveryEntry(0, "IP_long", kLongAddress);
    // This entry is filed under brand 3 only, so the cases that ask for IP_partner with brand 0
    // get no address.
    AddDiscoveryEntry(3, "IP_partner", "10.0.0.73");
    AddDiscoveryEntry(0, "IP_percent", "%%%");
}

TEST_F(AddressExportsTest, ControllerAddressOnEachPortKind)
{
    SetUpPorts();
    auto controller = mirvale_.Find<ControllerAddress>("GetControllerAddress");
    auto forFax = mirvale_.Find<ControllerAddressForFax>("GetControllerAddressforFax");
    // A result of 1 means the address must match; for 0 only the result and the guard bytes are
    // checked.
    const struct {
        const char *port;
        int brand;
        int result;
        std::string address;
    } cases[] = {
        {"IP_10.1.2.3", 0, 1, "10.1.2.3"},
        {"Office_TCP", 0, 1, "127.0.0.1"},
        {"http://localhost:631/ipp", 0, 1, "127.0.0.1"},
        {"[::1]:9100", 0, 1, "::1"},
        {"IP_zone", 0, 1, "fe80::5%3"},
        {"IP_partner", 3, 1, "10.0.0.73"},
        {"IP_partner", 0, 0, ""},
        {"IP_long", 0, 1, kLongAddress},
        {"USB001", 0, 0, ""},
    };
    for (const auto &c : cases) {
        // Office is pointed at each case's port before it is opened, so each case's handle is
        // bound to that port.
        AddLocalPrinter("Office", c.port);
        HANDLE printer = Open("Office");
        AddressBuffer byHandle;
        EXPECT_EQ(controller(printer, c.brand, byHandle.text), c.result) << c.port;
        if (c.result == 1) {
            EXPECT_EQ(std::string(byHandle.text), c.address) << c.port;
        }
        EXPECT_TRUE(byHandle.GuardIntact()) << c.port;

        // The fax export is run once with the open handle and once with none, and both must give
        // the same answer from the printer name alone.
        for (HANDLE handle : {printer, static_cast<HANDLE>(nullptr)}) {
            AddressBuffer byName;
            EXPECT_EQ(forFax(c.brand, byName.text, const_cast<char *>("Office"), handle), c.result) << c.port;
            if (c.result == 1) {
                EXPECT_EQ(std::string(byName.text), c.address) << c.port;
            }
            EXPECT_TRUE(byName.GuardIntact()) << c.port;
        }
        ClosePrinter(printer);
    }
}

TEST_F(AddressExportsTest, ControllerAddressWithoutPrinter)
{
    auto controller = mirvale_.Find<ControllerAddress>("GetControllerAddress");
    auto forFax = mirvale_.Find<ControllerAddressForFax>("GetControllerAddressforFax");
    AddressBuffer address;
    // A null handle, an unknown name and a null name all give 0, and the buffer stays empty
    // through all three calls.
    EXPECT_EQ(controller(nullptr, 0, address.text), 0);
    EXPECT_EQ(forFax(0, address.text, const_cast<char *>("Nowhere"), nullptr), 0);
    EXPECT_EQ(forFax(0, address.text, nullptr, nullptr), 0);
    EXPECT_STREQ(address.text, "");
}

TEST_F(AddressExportsTest, IpAddressAndItsFamily)
{
    SetUpPorts();
    auto getIpAddress = tolsen_.Find<IpAddressExport>("GetIPAddress");
    const struct {
        const char *port;
        int brand;
        std::string address;
        int ipv6;
        int ipx;
    } cases[] = {
        {"IP_10.1.2.3", 0, "10.1.2.3", 0, 0},
        {"Office_TCP", 0, "127.0.0.1", 0, 0},
        {"[::1]:9100", 0, "::1", 1, 0},
        {"IP_zone", 0, "fe80::5", 1, 0},
        {"IP_ipx", 0, kIpxAddress, 0, 1},
        {"IP_long", 0, kLongAddress, 0, 1},  // no numeric form
        {"IP_partner", 3, "10.0.0.73", 0, 0},
        {"IP_partner", 0, "", 0, 0},  // not resolved: untouched
        {"IP_percent", 0, "", 0, 0},  // only '%': untouched
        {"USB001", 0, "", 0, 0},
    };
    for (const auto &c : cases) {
        AddLocalPrinter("Office", c.port);
        // The printer's stored address is not used.
        SetPrinterText("Office", "SNMPIPAddress", "10.9.9.9");
        AddressBuffer address;
        int ipv6 = 0, ipx = 0;
        getIpAddress(const_cast<char *>("Office"), c.brand, address.text, &ipv6, &ipx, 1);
        EXPECT_EQ(std::string(address.text), c.address) << c.port;
        EXPECT_EQ(ipv6, c.ipv6) << c.port;
        EXPECT_EQ(ipx, c.ipx) << c.port;
        EXPECT_TRUE(address.GuardIntact()) << c.port;

        // The flags are only ever set, never cleared.
        int ipv6Set = 1, ipxSet = 1;
        // The flags start at 1 here, so cases that expect 0 above show that the export leaves them
        // untouched instead of clearing them.
        getIpAddress(const_cast<char *>("Office"), c.brand, address.text, &ipv6Set, &ipxSet, 1);
        EXPECT_EQ(ipv6Set, 1) << c.port;
        EXPECT_EQ(ipxSet, 1) << c.port;
    }
}

TEST_F(AddressExportsTest, IpAddressOfAMissingPrinterTouchesNothing)
{
    auto getIpAddress = tolsen_.Find<IpAddressExport>("GetIPAddress");
    AddressBuffer address;
    // The text and the flags are filled with marked values so that any write by the export shows.
    std::strcpy(address.text, "before");
    int ipv6 = 7, ipx = 7;
    getIpAddress(const_cast<char *>("Nowhere"), 0, address.text, &ipv6, &ipx, 1);
    getIpAddress(nullptr, 0, address.text, &ipv6, &ipx, 1);
    EXPECT_STREQ(address.text, "before");
    EXPECT_EQ(ipv6, 7);
    EXPECT_EQ(ipx, 7);
}

TEST_F(AddressExportsTest, ValidAddressAnswersWithThePrintersCommunity)
{
    const std::string checkObject = VendorLine("2.3.50.1.3.7.1.1.2.1.1", "2", "5");
    mfptest::DevSimOptions options;
    // Only the "secret" profile serves the check object; "public" serves nothing, so a get under
    // it fails.
    options.communityProfiles = {{"secret", checkObject}, {"public", ""}};
    mfptest::DevSim device(options);
    auto isValid = tolsen_.Find<ValidAddressExport>("IsValidSNMPIPAddress");

    AddLocalPrinter("Office", "IP_127.0.0.1");
    HANDLE printer = Open("Office");
    char address[] = "127.0.0.1";
    char zoned[] = "127.0.0.1%eth0";
    // Without community data nothing is sent.
    EXPECT_EQ(isValid(address, printer), 0);
    EXPECT_EQ(isValid(address, nullptr), 0);
    // No community is set yet, so both calls end before a request is made.
    EXPECT_TRUE(device.RequestLog().empty());

    SetPrinterText("Office", "SNMP Community", "secret");
    EXPECT_EQ(isValid(address, printer), 1);
    EXPECT_EQ(isValid(zoned, printer), 1);
    // A null address, a zone with no address and a 300-character address all give 0 without a
    // request, as the log count below shows.
    EXPECT_EQ(isValid(nullptr, printer), 0);
    char onlyZone[] = "%eth0";
    EXPECT_EQ(isValid(onlyZone, printer), 0);
    std::string tooLong(300, '1');
    EXPECT_EQ(isValid(tooLong.data(), printer), 0);

    // The device does not know the object under the other community: a failed get.
    SetPrinterText("Office", "SNMP Community", "public");
    EXPECT_EQ(isValid(address, printer), 0);

    const auto log = device.RequestLog();
    // Three requests: the "secret" checks of the plain and the zoned address, then the one
    // "public" check.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("secret get " + mfpaddress::VendorOid("2.3.50.1.3.7.1.1.2.1.1")), std::string::npos);
    EXPECT_NE(log[2].find("public get"), std::string::npos);
    ClosePrinter(printer);
}

TEST_F(AddressExportsTest, ValidAddressOfASilentDevice)
{
    // The check object is dropped from the profile, so the device never answers it and the export
    // gives 0.
    mfptest::DevSim device("", DropLine("2.3.50.1.3.7.1.1.2.1.1"));
    auto isValid = tolsen_.Find<ValidAddressExport>("IsValidSNMPIPAddress");
    AddLocalPrinter("Office", "IP_127.0.0.1");
    SetPrinterText("Office", "SNMP Community", "public");
    HANDLE printer = Open("Office");
    char address[] = "127.0.0.1";
    EXPECT_EQ(isValid(address, printer), 0);
    ClosePrinter(printer);
}

}  // namespace
