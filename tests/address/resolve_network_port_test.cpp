// Connections to shared printers: their port kinds and the print server check.
#include <gtest/gtest.h>

#include "address/tcpip_port_key.h"
#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "printer_setup.h"
#include "temp_root.h"

using namespace addresstest;

namespace {

// Each test gets its own TempRoot member, so ports, connections and cache entries added in one
// test are not seen by another.
class ResolveNetworkPort : public ::testing::Test {
protected:
    mfptest::TempRoot root;
};

TEST_F(ResolveNetworkPort, EveryPortKindInItsTestOrder)
{
    AddTcpIpPort("IP_10.1.1.1", "10.1.1.1");
    SetText(HKEY_LOCAL_MACHINE, std::string(mfpaddress::kLocalTcpIpPorts) + "IP_10.2.2.2", "IP_Address", "10.2.2.20");
    SetText(HKEY_LOCAL_MACHINE, std::string(mfpaddress::kLocalTcpIpPorts) + "Office_TCP", "IP_Address", "10.3.3.3");
    // This IP_ key holds a host name in IP_Address; with no discovery entry the case table expects
    // result 50 with printer4 as the address.
    SetText(HKEY_LOCAL_MACHINE, std::string(mfpaddress::kLocalTcpIpPorts) + "IP_10.4.4.4", "IP_Address", "printer4");
    const struct {
        const char *what;
        const char *port;
        int result;
        const char *address;
    } cases[] = {
        {"WSD port", "WSD-1c2b3a", 50, ""},
        {"IP_ port without IP_Address", "IP_10.1.1.1", 0, "10.1.1.1"},
        {"IP_ port with IP_Address", "IP_10.2.2.2", 0, "10.2.2.20"},
        {"dotted-quad shape", "10.5.5.5", 0, "10.5.5.5"},
        {"dotted-quad shape with trailing dot", "10.5.5.", 0, "10.5.5."},
        {"TCP/IP key", "Office_TCP", 0, "10.3.3.3"},
        {"IP_ host name without cache", "IP_printer9", 0, "printer9"},
        {"IP_ key holding a host name", "IP_10.4.4.4", 50, "printer4"},
        {"share", "\\\\localhost\\office", 0, "127.0.0.1"},
        {"share whose server does not resolve", "\\\\no-such-host.invalid\\office", 0, ""},
        {"resolvable host", "localhost", 0, "127.0.0.1"},
        {"host with colon", "no-such-host.invalid:9100", 0, ""},
        {"bracketed host with colon", "[::1]:9100", 0, "::1"},
    };
    // All cases share one root and the ports registered above; each case adds its own connection
    // on printserver's office share and resolves it.
    for (const auto &c : cases) {
        const std::string printer = AddConnection("printserver", "office", c.port);
        const Resolution resolution = Resolve(printer);
        EXPECT_EQ(resolution.result, c.result) << c.what;
        EXPECT_EQ(resolution.address, c.address) << c.what;
    }
}

TEST_F(ResolveNetworkPort, IpPortFallsBackToTheDiscoveryCache)
{
    SetText(HKEY_LOCAL_MACHINE, std::string(mfpaddress::kLocalTcpIpPorts) + "IP_10.4.4.4", "IP_Address", "printer4");
    // A discovery entry under the port name turns the result-50 case from the table into a plain
    // answer of 10.0.0.44.
    AddDiscoveryEntry(0, "IP_10.4.4.4", "10.0.0.44");
    const std::string printer = AddConnection("printserver", "office", "IP_10.4.4.4");
    EXPECT_EQ(Resolve(printer).address, "10.0.0.44");
    // The same connection resolved with a second argument of 3 gives result 50 again, despite the
    // entry.
    EXPECT_EQ(Resolve(printer, 3).result, 50);
}

// Builds a one-line device simulator profile that answers this OID with whatever VendorOid returns
// for the given family suffix.
std::string SysObjectIdProfile(const std::string &familySuffix)
{
    return "1.3.6.1.2.1.1.2.0|6|" + mfpaddress::VendorOid(familySuffix) + "\n";
}

TEST_F(ResolveNetworkPort, ServerCheckAsksThePrintServer)
{
    const struct {
        const char *what;
        std::string profile;
        bool cacheEntry;
        int result;
        const char *address;
    } cases[] = {
        {"known family", SysObjectIdProfile("2.3.16.1"), false, 0, "127.0.0.1"},
        {"other family", SysObjectIdProfile("2.3.99.1"), false, 50, ""},
        {"other family with a cache entry", SysObjectIdProfile("2.3.99.1"), true, 0, "10.0.0.61"},
        {"no answer", "1.3.6.1.2.1.1.1.0|4|something else\n", false, 50, ""},
    };
    for (const auto &c : cases) {
        // A fresh root for each case keeps the third case's cache entry out of the fourth.
        mfptest::TempRoot fresh;
        mfptest::DevSim device(c.profile);
        // USB001 is not a network port, so the address comes from asking the print server,
        // localhost, which the simulator answers; a known family gives 127.0.0.1.
        const std::string printer = AddConnection("localhost", "office", "USB001");
        if (c.cacheEntry) AddDiscoveryEntry(0, "USB001", "10.0.0.61");
        const Resolution resolution = Resolve(printer);
        EXPECT_EQ(resolution.result, c.result) << c.what;
        EXPECT_EQ(resolution.address, c.address) << c.what;
    }
}

TEST_F(ResolveNetworkPort, ServerCheckWithoutFamilyCheckTrustsTheServer)
{
    mfptest::DevSim device(SysObjectIdProfile("2.3.99.1"));
    const std::string printer = AddConnection("localhost", "office", "USB001");
    // With a third argument of 0 the server's address is taken without any query: the request log
    // stays empty although this family gives 50 when checked.
    const Resolution resolution = Resolve(printer, 0, 0);
    EXPECT_EQ(resolution.result, 0);
    EXPECT_EQ(resolution.address, "127.0.0.1");
    EXPECT_TRUE(device.RequestLog().empty());
}

}  // namespace
