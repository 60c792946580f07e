// The IPX device lookup against simulated devices that advertise themselves over SAP and answer
// SNMP over the IPX emulation.
#include "address/ipx_device_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "address/ipx_mode.h"
#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "temp_root.h"
#include "tool_run.h"

using namespace mfpaddress;

namespace {

// Name under which the SAP name-space provider is registered through mfpctl. Until it is
// registered, the SAP lookup cannot start.
const char *const kSapProvider = "Novell IPX/SPX SAP Name Provider";

// Builds one simulator profile line: the vendor OID, "|4|", the device name and a newline. The
// same OID is what AskedOverIpx looks for in the request log.
std::string NamedDevice(const std::string &name)
{
    return mfpaddress::VendorOid("2.3.50.1.2.3.1.2.1") + "|4|" + name + "\n";
}

// Starts a device simulator with that profile on the given IPX address, advertising the given SAP
// service name. The device is returned owned, so the test decides how long it runs.
std::unique_ptr<mfptest::DevSim> IpxDevice(const std::string &name, const std::string &address,
                                           const std::string &sapName)
{
    mfptest::DevSimOptions options;
    options.profile = NamedDevice(name);
    options.extraArguments = {"--ipx", address, "--sap", sapName};
    return std::make_unique<mfptest::DevSim>(options);
}

// True when the device's request log holds an IPX, SNMP v1 get with community "public" for the
// name OID. That shows the lookup questioned this particular device.
bool AskedOverIpx(const mfptest::DevSim &device)
{
    const std::vector<std::string> log = device.RequestLog();
    const std::string expected = "ipx v1 public get " + mfpaddress::VendorOid("2.3.50.1.2.3.1.2.1");
    return std::find(log.begin(), log.end(), expected) != log.end();
}

class IpxDeviceLookup : public ::testing::Test {
protected:
    void Mfpctl(const std::vector<std::string> &args)
    {
        const mfptest::ToolRun run = mfptest::RunMfpctl(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // Turns on the IPX emulation with a local address and clears the IPX mode flag. Tests can then
    // see the lookup set the flag to 1 after a match.
    void SetUp() override
    {
        Mfpctl({"ipx", "enable", "00000001:000000000001"});
        SetIpxModeFlag(0);
    }

    mfptest::TempRoot root;
};

TEST_F(IpxDeviceLookup, SecondServiceAnswersTheNameInOtherLetterCase)
{
    Mfpctl({"ipx", "provider", "add", kSapProvider});
    const auto first = IpxDevice("Lumora-Lobby", "0000000A:000000000001", "DEV1");
    const auto second = IpxDevice("Lumora-Office", "0000000A:00C0A8010203", "DEV2");
    // "unchanged" marks the buffer, so a failed lookup that leaves the output alone would show.
    char output[260] = "unchanged";
    ASSERT_EQ(FindIpxDeviceByName("LUMORA-OFFICE", output), 1);
    // The address comes back as network and node joined by '-', while it was given to the
    // simulator with ':'.
    EXPECT_STREQ(output, "0000000A-00C0A8010203");
    // Both devices are asked: the first answers a name that does not match, and the search moves
    // on to the second.
    EXPECT_TRUE(AskedOverIpx(*first));
    EXPECT_TRUE(AskedOverIpx(*second));
    EXPECT_EQ(IpxModeFlag(), 1);
}

TEST_F(IpxDeviceLookup, ServiceWhoseDeviceDoesNotAnswerIsSkipped)
{
    Mfpctl({"ipx", "provider", "add", kSapProvider});
    // Advertised first, mapped to a port where nothing listens.
    Mfpctl({"ipx", "service", "add", "DEV0", "0000000A:000000000009"});
    // DEV0 is mapped to local port 9, where nothing listens, so its SNMP query gets no answer. The
    // lookup must skip it and still reach DEV2.
    Mfpctl({"ipx", "map", "add", "0000000A:000000000009:900F", "127.0.0.1:9"});
    const auto device = IpxDevice("Lumora-Office", "0000000A:00C0A8010203", "DEV2");
    char output[260] = "";
    EXPECT_EQ(FindIpxDeviceByName("Lumora-Office", output), 1);
    EXPECT_STREQ(output, "0000000A-00C0A8010203");
}

TEST_F(IpxDeviceLookup, NothingToFindEndsWithoutAMatch)
{
    char output[260] = "unchanged";
    // No name-space provider: the SAP lookup cannot start.
    const auto device = IpxDevice("Lumora-Office", "0000000A:00C0A8010203", "DEV2");
    EXPECT_EQ(FindIpxDeviceByName("Lumora-Office", output), 0);
    // Without a provider the device is never asked, which confirms the lookup ended before any
    // SNMP traffic.
    EXPECT_FALSE(AskedOverIpx(*device));
    // A provider, but no device of that name.
    Mfpctl({"ipx", "provider", "add", kSapProvider});
    EXPECT_EQ(FindIpxDeviceByName("Lumora-Elsewhere", output), 0);
    EXPECT_STREQ(output, "unchanged");
}

TEST_F(IpxDeviceLookup, EmptyServiceListFindsNothing)
{
    Mfpctl({"ipx", "provider", "add", kSapProvider});
    char output[260] = "unchanged";
    EXPECT_EQ(FindIpxDeviceByName("Lumora-Office", output), 0);
    EXPECT_STREQ(output, "unchanged");
}

// Each row gives ProbeSapNameService's return for a provider and platform. With no provider it is
// 4 on NT and 3 on Windows 9x. With the SAP provider it is 2 on NT and 1 on 9x. Other providers
// give 4 on either platform.
TEST_F(IpxDeviceLookup, ProbeWordsTheQueryByProviderAndPlatform)
{
    struct Case {
        const char *provider;  // null: none registered
        const char *windows;   // MFP_WINVER, null: the default NT family
        int expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, 4},
        {nullptr, "9x:4.10", 3},
        {kSapProvider, nullptr, 2},
        {kSapProvider, "9x:4.10", 1},
        {"NWLink IPX/SPX Compatible Transport Protocol", nullptr, 4},
        {"NWLink IPX/SPX Compatible Transport Protocol", "9x:4.10", 4},
        {"Some Other Provider", nullptr, 4},
    };
    for (const Case &c : cases) {
        // A fresh root for every case. The NWLink rows expect 4, not the SAP provider's 2, so the
        // provider added in an earlier row must not carry over.
        mfptest::TempRoot caseRoot;
        if (c.provider) Mfpctl({"ipx", "provider", "add", c.provider});
        if (c.windows) setenv("MFP_WINVER", c.windows, 1);
        EXPECT_EQ(ProbeSapNameService(), c.expected)
            << (c.provider ? c.provider : "none") << " " << (c.windows ? c.windows : "NT");
        // Unset after every case so the next row without a platform is read as the NT default, not
        // as 9x.
        unsetenv("MFP_WINVER");
    }
}

TEST_F(IpxDeviceLookup, NameMatchesOnlyAnEqualText)
{
    const auto device = IpxDevice("Lumora-Office", "0000000A:00C0A8010203", "DEV2");
    // The address is written in lower-case hex, while the device was started with upper-case, so
    // the address form's case does not matter either.
    const GenAddress address("0000000a:00c0a8010203");
    EXPECT_TRUE(DeviceNameMatches(address, "lumora-office"));
    // A leading part of the name is not enough. The whole name must match, ignoring only letter
    // case.
    EXPECT_FALSE(DeviceNameMatches(address, "Lumora"));
    EXPECT_FALSE(DeviceNameMatches(GenAddress("0000000a:00c0a8010204"), "Lumora-Office"));
}

}  // namespace
