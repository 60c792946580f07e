// The device query against the simulated device: the road to the first request, the send
// policies, the readers, and the release of every session, socket bracket and printer handle.
#include "snmpquery/device_query.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "address/ipx_mode.h"
#include "address/printer_record.h"
#include "address/snmp_sessions.h"
#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "printer_setup.h"
#include "temp_root.h"

using namespace mfpquery;
using namespace addresstest;
using mfpaddress::VendorOid;

namespace {

// This is the standard sysObjectID instance, which the profile answers with a vendor OID.
const char *kSysObjectId = "1.3.6.1.2.1.1.2.0";

// Each line is OID|type|value. The 300-character value gives the readers something to truncate.
// Three rows in one column, followed by an object in a later column, show where a walk stops.
std::string DeviceProfile()
{
    const std::string column = VendorOid("2.3.50.1.3.9.1.2");
    return std::string(kSysObjectId) + "|6|" + VendorOid("2.3.16.1") + "\n" +  //
           VendorOid("2.3.50.1.2.4.1.11.1.1") + "|2|3\n" +                     //
           VendorOid("2.3.50.1.2.4.1.12.1.1") + "|4|" + std::string(300, 'x') + "\n" + column + ".1.1|4|box one\n" +
           column + ".1.2|4|box two\n" + column + ".1.3|4|box three\n" + VendorOid("2.3.50.1.3.9.1.20.1.1") +
           "|4|next column\n";
}

// These three counters must be back at zero for sessions, socket brackets and printer handles
// after every query.
void ExpectAllReleased()
{
    EXPECT_EQ(mfpaddress::SessionPair::OpenCount(), 0);
    EXPECT_EQ(mfpaddress::SocketScope::OpenCount(), 0);
    EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0);
}

class DeviceQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddLocalPrinter("Office", "IP_127.0.0.1");
        AddTcpIpPort("IP_127.0.0.1", "127.0.0.1");
        mfpaddress::SetIpxModeFlag(0);
    }
    void TearDown() override
    {
        unsetenv("MFP_WINVER");
        ExpectAllReleased();
    }

    mfptest::TempRoot root;
};

TEST_F(DeviceQueryTest, OneGetFromPrinterNameToValue)
{
    mfptest::DevSim device(DeviceProfile());
    {
        DeviceQuery query(QueryOptionsFor(QueryQuestion::GetMFPModel));
        ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
        EXPECT_STREQ(query.Address(), "127.0.0.1");
        EXPECT_EQ(mfpaddress::SessionPair::OpenCount(), 1);
        EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 1);  // opened by name, held for the community
        EXPECT_EQ(query.Target()->get_timeout(), 300u);
        ASSERT_EQ(query.Get(kSysObjectId), 0);
        char value[255];
        query.ReadPrintable(value, sizeof value);
        EXPECT_EQ(std::string(value), VendorOid("2.3.16.1"));
    }
    const auto log = device.RequestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::string("v1 public get ") + kSysObjectId);
}

// The simulator answers only the community "office-ro", so the value succeeds only because the
// printer's "SNMP Community" text is used.
TEST_F(DeviceQueryTest, AsksWithThePrintersCommunity)
{
    mfptest::DevSimOptions options;
    options.communityProfiles["office-ro"] = DeviceProfile();
    mfptest::DevSim device(options);
    SetPrinterText("Office", "SNMP Community", "office-ro");
    DeviceQuery query(QueryOptionsFor(QueryQuestion::GetMFPModel));
    ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
    EXPECT_EQ(query.Get(kSysObjectId), 0);
    ASSERT_EQ(device.RequestLog().size(), 1u);
    EXPECT_EQ(device.RequestLog()[0].rfind("v1 office-ro get", 0), 0u);
}

// An unknown printer and a printer on a non-network port fail Open with different statuses.
// Nothing is left open in either case, and a later Get fails because there is no target.
TEST_F(DeviceQueryTest, FailuresBeforeTheFirstRequestReleaseEverything)
{
    AddLocalPrinter("Nowhere", "USB001");
    const struct {
        const char *printer;
        QueryStatus status;
    } cases[] = {
        {"No such printer", QueryStatus::PrinterUnavailable},
        {"Nowhere", QueryStatus::AddressUnresolved},
    };
    for (const auto &c : cases) {
        DeviceQuery query(QueryOptionsFor(QueryQuestion::IsConfirmDialogEnforced));
        EXPECT_EQ(query.Open(c.printer, "0", nullptr), c.status) << c.printer;
        ExpectAllReleased();
        EXPECT_NE(query.Get(kSysObjectId), 0);  // nothing to send with
    }
}

// For AbvPrinterCheck, this host name in SNMPIPAddress gives NoTargetAddress instead of a target.
TEST_F(DeviceQueryTest, ByLengthTargetNeedsAnAddress)
{
    SetPrinterText("Office", "SNMPIPAddress", "averylongprintername.example");
    DeviceQuery query(QueryOptionsFor(QueryQuestion::AbvPrinterCheck));
    EXPECT_EQ(query.Open("Office", "0", nullptr), QueryStatus::NoTargetAddress);
}

// The "%4" scope is dropped from the target for most questions but kept for GetBoxInfo9x. The IPX
// network-node form passes through unchanged and is not IPv6.
TEST_F(DeviceQueryTest, TargetAddressForms)
{
    const struct {
        QueryQuestion question;
        const char *address;
        const char *target;
        bool ipv6;
    } cases[] = {
        {QueryQuestion::GetMFPModel, "fe80::1%4", "fe80::1", true},
        {QueryQuestion::GetBoxInfo, "fe80::1%4", "fe80::1", true},
        {QueryQuestion::GetBoxInfo9x, "fe80::1%4", "fe80::1%4", true},
        {QueryQuestion::IsConfirmDialogEnforced, "10.0.0.7", "10.0.0.7", false},
        {QueryQuestion::AbvPrinterCheck, "10.0.0.7", "10.0.0.7", false},
        {QueryQuestion::AbvPrinterCheck, "0000000A-00C0A8010203", "0000000A-00C0A8010203", false},
    };
    for (const auto &c : cases) {
        SetPrinterText("Office", "SNMPIPAddress", c.address);
        DeviceQuery query(QueryOptionsFor(c.question));
        ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready) << c.address;
        EXPECT_STREQ(query.Target()->get_address().get_printable(), c.target) << c.address;
        EXPECT_EQ(query.Ipv6(), c.ipv6) << c.address;
    }
}

// CheckBoxPassword leaves the target at its default, unlike the 300 that GetMFPModel sets.
TEST_F(DeviceQueryTest, TimeoutOnlyWhereTheQuestionSetsOne)
{
    DeviceQuery query(QueryOptionsFor(QueryQuestion::CheckBoxPassword));
    ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
    EXPECT_EQ(query.Target()->get_timeout(), SnmpTarget::kDefaultTimeout);
}

// Open writes the IPX mode flag from the address form. The network-node form and this 16-character
// name give 1, while IPv4 and IPv6 give 0. Starting from the opposite value shows that Open wrote
// the flag.
TEST_F(DeviceQueryTest, TransportChosenFromTheAddress)
{
    const struct {
        const char *address;
        int ipxMode;
    } cases[] = {{"0000000A-00C0A8010203", 1}, {"printer16chars.x", 1}, {"127.0.0.1", 0}, {"fe80::1", 0}};
    for (const auto &c : cases) {
        SetPrinterText("Office", "SNMPIPAddress", c.address);
        mfpaddress::SetIpxModeFlag(1 - c.ipxMode);
        DeviceQuery query(QueryOptionsFor(QueryQuestion::GetBoxInfo));
        query.Open("Office", "0", nullptr);
        EXPECT_EQ(mfpaddress::IpxModeFlag(), c.ipxMode) << c.address;
    }
}

// There is no IPX transport, so the IPX session is unusable: with the IPX mode flag set,
// "IPX first" falls back to UDP, "mode transport only" fails without reaching the device.
TEST_F(DeviceQueryTest, SendPolicies)
{
    const struct {
        SendPolicy policy;
        int ipxMode;
        bool succeeds;
        size_t requests;
    } cases[] = {
        {SendPolicy::IpxThenUdp, 1, true, 1},
        {SendPolicy::IpxThenUdp, 0, true, 1},
        {SendPolicy::ModeTransportOnly, 1, false, 0},
        {SendPolicy::ModeTransportOnly, 0, true, 1},
    };
    // Each case has its own device, so the log counts only that case's requests. The flag is set
    // after Open because Open itself writes it from the address.
    for (const auto &c : cases) {
        mfptest::DevSim device(DeviceProfile());
        DeviceQuery query(QueryOptionsFor(QueryQuestion::GetBoxInfo));
        ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
        mfpaddress::SetIpxModeFlag(c.ipxMode);
        const int status = query.Get(kSysObjectId, c.policy);
        EXPECT_EQ(status == 0, c.succeeds) << static_cast<int>(c.policy) << " " << c.ipxMode;
        EXPECT_EQ(device.RequestLog().size(), c.requests) << static_cast<int>(c.policy) << " " << c.ipxMode;
        if (!c.succeeds) {
            EXPECT_STREQ(query.Answer().get_printable_value(), "");  // a failed request leaves no value
        }
    }
}

// Every reader works on the last answer without sending again, so the log holds exactly two
// requests. Text reads keep one byte for the terminator: 254 characters fit in 255 and 259 in 260.
// ReadInt fails on text.
TEST_F(DeviceQueryTest, OneRequestPerObjectAndTheReaders)
{
    mfptest::DevSim device(DeviceProfile());
    DeviceQuery query(QueryOptionsFor(QueryQuestion::AbvPrinterCheck));
    ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
    ASSERT_EQ(query.Get(VendorOid("2.3.50.1.2.4.1.11.1.1").c_str()), 0);
    int number = 0;
    EXPECT_EQ(query.ReadInt(number), 0);
    EXPECT_EQ(number, 3);

    ASSERT_EQ(query.Get(VendorOid("2.3.50.1.2.4.1.12.1.1").c_str()), 0);
    EXPECT_EQ(query.ReadInt(number), SNMP_CLASS_INVALID);
    char printable[255];
    query.ReadPrintable(printable, sizeof printable);
    EXPECT_EQ(std::string(printable), std::string(254, 'x'));
    char text[260];
    EXPECT_EQ(query.ReadText(text, sizeof text), 0);
    EXPECT_EQ(std::string(text), std::string(259, 'x'));
    unsigned char raw[32];
    unsigned long length = 0;
    EXPECT_EQ(query.ReadOctets(raw, length, sizeof raw), 0);
    EXPECT_EQ(length, 32u);

    const auto log = device.RequestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "v1 public get " + VendorOid("2.3.50.1.2.4.1.12.1.1"));
}

// WalkColumn passes each row under the column prefix to the callback and returns the count. The
// get-next answer from the next column ends the walk, which is why four requests are logged for
// three rows.
TEST_F(DeviceQueryTest, WalkStaysInsideTheColumn)
{
    mfptest::DevSim device(DeviceProfile());
    DeviceQuery query(QueryOptionsFor(QueryQuestion::GetBoxInfo));
    ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
    std::vector<std::string> names;
    const int rows = query.WalkColumn(VendorOid("2.3.50.1.3.9.1.2").c_str(), [&](const Vb &vb) {
        names.push_back(vb.get_printable_value());
        return true;
    });
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"box one", "box two", "box three"}));
    EXPECT_EQ(device.RequestLog().size(), 4u);  // the fourth answer belongs to the next column

    names.clear();
    // Returning false from the callback ends the walk after the current row.
    query.WalkColumn(VendorOid("2.3.50.1.3.9.1.2").c_str(), [&](const Vb &vb) {
        names.push_back(vb.get_printable_value());
        return names.size() < 2;
    });
    EXPECT_EQ(names.size(), 2u);
}

// The stopped device never answers, so Get returns SNMP_CLASS_TIMEOUT after the shortened wait set
// in options.
TEST_F(DeviceQueryTest, SilentDeviceTimesOut)
{
    mfptest::DevSim device(DeviceProfile());
    device.Stop();
    DeviceQueryOptions options = QueryOptionsFor(QueryQuestion::GetMFPModel);
    options.timeout = 20;
    DeviceQuery query(options);
    ASSERT_EQ(query.Open("Office", "0", nullptr), QueryStatus::Ready);
    EXPECT_EQ(query.Get(kSysObjectId), SNMP_CLASS_TIMEOUT);
}

// The caller's handle is used on NT versions, and on 9x:4.10 only for GetMFPModel. Other 9x cases,
// and GetBoxInfo9x on NT, open a handle of their own and close it when the query ends.
TEST_F(DeviceQueryTest, HandleRuleOnWindows9x)
{
    HANDLE caller = nullptr;
    ASSERT_TRUE(OpenPrinterA(const_cast<char *>("Office"), &caller, nullptr));
    const struct {
        const char *version;
        QueryQuestion question;
        bool usesCallerHandle;
    } cases[] = {
        {"9x:4.10", QueryQuestion::GetMFPModel, true},        {"9x:4.10", QueryQuestion::IsDeptCodeEnforced, false},
        {"9x:4.0", QueryQuestion::IsDeptCodeEnforced, false}, {"9x:4.90", QueryQuestion::IsDeptCodeEnforced, false},
        {"nt:4.0", QueryQuestion::IsDeptCodeEnforced, true},  {"nt:10.0", QueryQuestion::IsDeptCodeEnforced, true},
        {"nt:10.0", QueryQuestion::GetBoxInfo9x, false},
    };
    for (const auto &c : cases) {
        setenv("MFP_WINVER", c.version, 1);
        {
            DeviceQuery query(QueryOptionsFor(c.question));
            ASSERT_EQ(query.Open("Office", "0", caller), QueryStatus::Ready) << c.version;
            EXPECT_EQ(query.PrinterHandle() == caller, c.usesCallerHandle) << c.version;
            EXPECT_EQ(mfpaddress::OpenedPrinterCount(), c.usesCallerHandle ? 0 : 1) << c.version;
        }
        EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0) << c.version;
    }
    // The caller's handle is still open and usable.
    DWORD needed = 0;
    // With no buffer, GetPrinterA only reports the size it needs, and a nonzero size shows the
    // handle still works.
    GetPrinterA(caller, 2, nullptr, 0, &needed);
    EXPECT_GT(needed, 0u);
    ClosePrinter(caller);
}

// A question that goes on without an address keeps the IPX mode flag of the last query on
// its thread; queries on other threads neither see nor change it.
TEST_F(DeviceQueryTest, IpxModeFlagIsPerThread)
{
    AddLocalPrinter("Nowhere", "USB001");
    SetPrinterText("Office", "SNMPIPAddress", "0000000A-00C0A8010203");
    AddLocalPrinter("Near", "IP_127.0.0.1");

    DeviceQuery ipx(QueryOptionsFor(QueryQuestion::GetBoxInfo));
    ASSERT_EQ(ipx.Open("Office", "0", nullptr), QueryStatus::Ready);
    ASSERT_EQ(mfpaddress::IpxModeFlag(), 1);

    int otherThreadFlag = -1;
    // The query on another thread sets that thread's flag to 0, and this thread's flag stays 1.
    std::thread other([&] {
        DeviceQuery udp(QueryOptionsFor(QueryQuestion::GetBoxInfo));
        udp.Open("Near", "0", nullptr);
        otherThreadFlag = mfpaddress::IpxModeFlag();
    });
    other.join();
    EXPECT_EQ(otherThreadFlag, 0);
    EXPECT_EQ(mfpaddress::IpxModeFlag(), 1);

    // IsUserAccountenforced reports Ready even when the address cannot be resolved. It records a
    // nonzero ResolveResult, leaves Address empty and keeps the flag at 1.
    DeviceQuery lost(QueryOptionsFor(QueryQuestion::IsUserAccountenforced));
    EXPECT_EQ(lost.Open("Nowhere", "0", nullptr), QueryStatus::Ready);
    EXPECT_NE(lost.ResolveResult(), 0);
    EXPECT_EQ(mfpaddress::IpxModeFlag(), 1);
    EXPECT_STREQ(lost.Address(), "");
}

// An unknown printer still gives Ready for this question. Get then fails with a status other than
// a timeout, and closing the query leaves nothing open.
TEST_F(DeviceQueryTest, ContinuingWithoutAPrinterStillReleasesEverything)
{
    {
        DeviceQuery query(QueryOptionsFor(QueryQuestion::IsUserAccountenforced));
        EXPECT_EQ(query.Open("No such printer", "0", nullptr), QueryStatus::Ready);
        EXPECT_NE(query.Get(kSysObjectId), 0);
        EXPECT_NE(query.LastStatus(), SNMP_CLASS_TIMEOUT);  // nowhere to send: not a timeout
    }
    ExpectAllReleased();
}

}  // namespace
