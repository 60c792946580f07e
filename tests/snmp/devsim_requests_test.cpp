// Requests through the layer against the simulated device.
#include "common/build_config.h"
#include "snmp/snmp_pp.h"
#include "tests/support/devsim_fixture.h"
#include "tests/support/temp_root.h"
#include "tests/support/tool_run.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The column rows .2.1.1 to .2.1.3 hold 1, 2 and 3 and are followed by a hex row, so a walk of the
// .2 column has a neighbour to step into before the profile ends.
const char *const kProfile = "1.3.6.1.2.1.1.1.0|4|Lumora test device\n"
                             "1.3.6.1.2.1.1.2.0|6|1.3.6.1.4.1.59123.2.3.16\n"
                             "1.3.6.1.2.1.25.2.2.0|2|524288\n"
                             "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.1|2|1\n"
                             "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.2|2|2\n"
                             "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.3|2|3\n"
                             "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.3.1.1|4x|42006F007800\n";

// Outcome of one request: the status from get or get_next, and the printable OID and value of the
// first varbind in the returned PDU.
struct Answer {
    int status;
    std::string oid;
    std::string value;
};

// Opens a fresh session per request, so requests share no state. The third session argument is set
// exactly when devsim listens on ::1. timeout is in hundredths of a second per attempt (100 = 1
// s). A null community leaves the target's default, which the request log shows as public.
Answer Ask(const mfptest::DevSim &device, const char *oid, bool next = false, snmp_version version = version1,
           const char *community = nullptr, unsigned long timeout = 100)
{
    int status = -1;
    Snmp session(status, 0, device.Host() == "::1");
    EXPECT_EQ(status, SNMP_CLASS_SUCCESS);
    CTarget target(GenAddress(device.Host().c_str()));
    target.set_version(version);
    target.set_timeout(timeout);
    if (community != nullptr) target.set_readcommunity(OctetStr(community));
    Pdu pdu;
    pdu += Vb(Oid(oid));
    int result = next ? session.get_next(pdu, target) : session.get(pdu, target);
    Vb vb;
    // The result of get_vb is not checked; on error statuses the tests expect the value read here
    // to be empty.
    pdu.get_vb(vb, 0);
    return {result, vb.get_printable_oid(), vb.get_printable_value()};
}

TEST(DevSimRequests, GetAnswersTheProfileValues)
{
    mfptest::DevSim device(kProfile);
    struct Case {
        const char *oid;
        const char *value;
    } cases[] = {
        {"1.3.6.1.2.1.1.2.0", "1.3.6.1.4.1.59123.2.3.16"},
        {"1.3.6.1.2.1.1.1.0", "Lumora test device"},
        {"1.3.6.1.2.1.25.2.2.0", "524288"},
        {"1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.3.1.1", "42 00 6F 00 78 00"},
    };
    for (const Case &c : cases) {
        Answer answer = Ask(device, c.oid);
        EXPECT_EQ(answer.status, SNMP_CLASS_SUCCESS) << c.oid;
        EXPECT_EQ(answer.oid, c.oid);
        EXPECT_EQ(answer.value, c.value);
    }
    // One logged request per case shows no retry was needed. The case listed first is logged
    // first, so the log follows the call order.
    ASSERT_EQ(device.RequestLog().size(), 4u);
    EXPECT_EQ(device.RequestLog()[0], "v1 public get 1.3.6.1.2.1.1.2.0");
}

TEST(DevSimRequests, BundledDemoDeviceLoads)
{
    // The path comes from the build config. A missing file reads as empty and stops the test at
    // the ASSERT instead of starting devsim with no profile.
    std::ifstream file(MFP_DEVSIM_DEMO_PROFILE);
    std::string profile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(profile.empty());
    mfptest::DevSim device(profile);
    // The demo profile's sysObjectID lies under MFP_VENDOR_OID, so the expected value is built
    // from that constant.
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.2.0").value, std::string(MFP_VENDOR_OID) + ".2.3.16.1");
    EXPECT_EQ(Ask(device, (std::string(MFP_VENDOR_OID) + ".2.3.50.1.3.4.1.1.4.1.3847.0").c_str()).value, "1");
}

TEST(DevSimRequests, GetNextWalksAColumnInOrderAndEndsByVersion)
{
    mfptest::DevSim device(kProfile);
    const std::string column = "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2";
    // The same walk runs under v1 and then v2c against one devsim, and both runs add to the same
    // request log.
    for (snmp_version version : {version1, version2c}) {
        std::vector<std::string> values;
        std::string at = column;
        Answer answer;
        while (true) {
            answer = Ask(device, at.c_str(), true, version);
            // Stops on any error, or once the returned OID no longer starts with the column. For
            // example, getnext from .2.1.3 returns the hex row .3.1.1.
            if (answer.status != SNMP_CLASS_SUCCESS || answer.oid.find(column) != 0) break;
            values.push_back(answer.value);
            at = answer.oid;
        }
        EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3"}));
        // The loop must end by leaving the column (a success with a foreign OID), not by an error,
        // because the hex row still follows the column.
        EXPECT_EQ(answer.status, SNMP_CLASS_SUCCESS) << "the walk leaves the column before the end of the profile";

        // Getnext from the profile's last OID has nothing to return: v1 reports noSuchName, v2c
        // endOfMibView.
        Answer pastEnd = Ask(device, "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.3.1.1", true, version);
        EXPECT_EQ(pastEnd.status, version == version1 ? SNMP_ERROR_NO_SUCH_NAME : SNMP_CLASS_END_OF_MIB_VIEW);
    }
    std::vector<std::string> log = device.RequestLog();
    ASSERT_GE(log.size(), 4u);
    // Each logged getnext names the OID asked: the column itself, then each row returned by the
    // previous step.
    EXPECT_EQ(log[0], "v1 public getnext " + column);
    EXPECT_EQ(log[1], "v1 public getnext " + column + ".1.1");
    EXPECT_EQ(log[2], "v1 public getnext " + column + ".1.2");
    EXPECT_EQ(log[3], "v1 public getnext " + column + ".1.3");
}

TEST(DevSimRequests, MissingObjectsByVersion)
{
    mfptest::DevSim device(kProfile);
    // 1.1.5 asks for another instance of an object whose .0 instance is in the profile, which v2c
    // reports as noSuchInstance. 1.9.0 matches nothing in the profile: noSuchObject under v2c,
    // noSuchName under v1.
    struct Case {
        const char *oid;
        snmp_version version;
        int status;
    } cases[] = {
        {"1.3.6.1.2.1.1.9.0", version1, SNMP_ERROR_NO_SUCH_NAME},
        {"1.3.6.1.2.1.1.9.0", version2c, SNMP_CLASS_NO_SUCH_OBJECT},
        {"1.3.6.1.2.1.1.1.5", version2c, SNMP_CLASS_NO_SUCH_INSTANCE},
    };
    for (const Case &c : cases) {
        Answer answer = Ask(device, c.oid, false, c.version);
        EXPECT_EQ(answer.status, c.status) << c.oid << " v" << c.version;
        EXPECT_EQ(answer.value, "");
    }
}

TEST(DevSimRequests, CommunitySelectsTheProfile)
{
    // Each community gets its own profile; devsim answers only communities that have one.
    mfptest::DevSimOptions options;
    options.communityProfiles["public"] = "1.3.6.1.2.1.1.5.0|4|front office\n";
    options.communityProfiles["lab"] = "1.3.6.1.2.1.1.5.0|4|lab bench\n";
    mfptest::DevSim device(options);
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.5.0").value, "front office");
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.5.0", false, version2c, "lab").value, "lab bench");
    // The unknown community gets no reply, so with 20 hundredths per attempt the request ends in a
    // timeout. The next line shows it was still received and logged.
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.5.0", false, version1, "nobody", 20).status, SNMP_CLASS_TIMEOUT);
    EXPECT_EQ(device.RequestLog().back(), "v1 nobody get 1.3.6.1.2.1.1.5.0");
}

TEST(DevSimRequests, Ipv6Loopback)
{
    mfptest::DevSimOptions options;
    options.profile = kProfile;
    options.ipv6 = true;
    mfptest::DevSim device(options);
    // With ipv6 set, devsim listens on the IPv6 loopback, and Ask then opens an IPv6 session.
    EXPECT_EQ(device.Host(), "::1");
    Answer answer = Ask(device, "1.3.6.1.2.1.1.2.0");
    EXPECT_EQ(answer.status, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(answer.value, "1.3.6.1.4.1.59123.2.3.16");

    // A zone on the address is carried to the socket.
    int status = 0;
    Snmp session(status, 0, true);
    // The %lo zone suffix must pass through to the socket for the request to reach ::1. The
    // session is opened with the IPv6 flag set.
    CTarget target(GenAddress("::1%lo"));
    Pdu pdu;
    pdu += Vb(Oid("1.3.6.1.2.1.1.2.0"));
    EXPECT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
}

// Faulty answers are statuses or bounded values, never a crash.
TEST(DevSimRequests, FaultyAnswersBecomeStatuses)
{
    // A value of 3000 bytes, used below to check that reading it as text stops at Vb::kTextBound.
    std::string longValue(3000, 'L');
    std::string profile = std::string(kProfile) + "1.3.6.1.2.1.1.4.0|4|" + longValue + "\n";
    // The second argument is a fault script with one "OID action" line per fault: a genErr error,
    // a garbled reply, a dropped reply, a reply naming another OID, one from the wrong source, a
    // value of another type, and a getnext answer that steps backwards.
    mfptest::DevSim device(profile, "1.3.6.1.2.1.1.1.0 error genErr\n"
                                    "1.3.6.1.2.1.1.2.0 garble\n"
                                    "1.3.6.1.2.1.1.3.0 drop\n"
                                    "1.3.6.1.2.1.25.2.2.0 reply-oid 1.3.6.1.2.1.25.2.2.1\n"
                                    "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.1 wrong-source\n"
                                    "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.2 value 4|two\n"
                                    "1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.3 reply-oid 1.3.6.1.2\n");
    struct Case {
        const char *oid;
        bool next;
        int status;
    } cases[] = {
        {"1.3.6.1.2.1.1.1.0", false, SNMP_ERROR_GENERAL_VB_ERR},
        {"1.3.6.1.2.1.1.2.0", false, SNMP_CLASS_TIMEOUT},
        {"1.3.6.1.2.1.1.3.0", false, SNMP_CLASS_TIMEOUT},
        {"1.3.6.1.2.1.25.2.2.0", false, SNMP_CLASS_BAD_RESPONSE},
        {"1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.1", false, SNMP_CLASS_TIMEOUT},
        {"1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.3", true, SNMP_CLASS_BAD_RESPONSE},  // a step backwards
    };
    // Timeout 20 keeps the three cases that must time out short: two attempts of 0.2 s each.
    for (const Case &c : cases) EXPECT_EQ(Ask(device, c.oid, c.next, version1, nullptr, 20).status, c.status) << c.oid;

    int status = -1;
    Snmp session(status);
    CTarget target(GenAddress(device.Host().c_str()));
    Pdu pdu;
    pdu += Vb(Oid("1.3.6.1.4.1.59123.2.3.50.1.3.23.1.1.2.1.2"));
    ASSERT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
    Vb vb;
    pdu.get_vb(vb, 0);
    int wrongType = 0;
    // The override serves the object as a string ("4|two"). Reading it as an int fails with
    // SNMP_CLASS_INVALID and leaves the output at 0.
    EXPECT_EQ(vb.get_value(wrongType), SNMP_CLASS_INVALID);
    EXPECT_EQ(wrongType, 0);

    pdu.set_vb(Vb(Oid("1.3.6.1.2.1.1.4.0")), 0);
    ASSERT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
    pdu.get_vb(vb, 0);
    // The byte just past kTextBound holds '#' as a sentinel. get_value fills at most kTextBound
    // bytes, the last being the terminator, so kTextBound-1 of the 3000 L's arrive and the
    // sentinel survives.
    char text[Vb::kTextBound + 1] = {};
    text[Vb::kTextBound] = '#';
    EXPECT_EQ(vb.get_value(text), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(std::string(text), longValue.substr(0, Vb::kTextBound - 1));
    EXPECT_EQ(text[Vb::kTextBound], '#');
}

TEST(DevSimRequests, DelayWithinTheTimeoutIsAnsweredLongerTimesOut)
{
    // The margins are wide so that a loaded machine does not turn one case into the other.
    mfptest::DevSim device(kProfile, "1.3.6.1.2.1.1.1.0 delay 600\n");
    // 300 hundredths gives 3 s per attempt, enough for the delayed answer.
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.1.0", false, version1, nullptr, 300).status, SNMP_CLASS_SUCCESS);
    // 5 hundredths per attempt, two attempts: both expire long before the answer comes.
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.1.0", false, version1, nullptr, 5).status, SNMP_CLASS_TIMEOUT);
}

TEST(DevSimRequests, UnansweredRequestTimesOutWithinTimeoutAndRetries)
{
    // stop-after 1: devsim answers the first request and no later ones.
    mfptest::DevSim device(kProfile, "stop-after 1\n");
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.1.0").status, SNMP_CLASS_SUCCESS);
    auto started = std::chrono::steady_clock::now();
    // 30 hundredths is 0.3 s per attempt.
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.1.0", false, version1, nullptr, 30).status, SNMP_CLASS_TIMEOUT);
    auto elapsed = std::chrono::steady_clock::now() - started;
    // Default 1 retry: two attempts of 0.3 s.
    EXPECT_GE(elapsed, std::chrono::milliseconds(550));
    // The upper bound catches extra attempts, or a wait far beyond the configured timeout, while
    // leaving room for a slow machine.
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
    EXPECT_EQ(device.RequestLog().size(), 3u) << "the first request, then the attempt and its retry";

    // Once devsim has stopped nothing listens, and the request must still end as a timeout rather
    // than as another error.
    device.Stop();
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.1.0", false, version1, nullptr, 10).status, SNMP_CLASS_TIMEOUT);
}

TEST(SessionErrors, RequestsThatCannotBeSent)
{
    mfptest::TempRoot root;  // without IPX
    int status = 0;
    // Opening an IPX session fails without IPX, but the object still exists. get on it returns
    // SESSION_UNUSABLE instead of sending.
    Snmp ipx(status, IpxSockAddress(nullptr));
    EXPECT_EQ(status, SNMP_CLASS_UNSUPPORTED);
    CTarget target(IpAddress("127.0.0.1"));
    Pdu pdu;
    pdu += Vb(Oid("1.3.6.1.2.1.1.2.0"));
    EXPECT_EQ(ipx.get(pdu, target), SNMP_CLASS_SESSION_UNUSABLE);

    Snmp udp(status, 0, false);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    Pdu empty;
    // The PDU is checked before sending: no varbind, more than one varbind, or an OID that does
    // not parse each give INVALID_PDU.
    EXPECT_EQ(udp.get(empty, target), SNMP_CLASS_INVALID_PDU);
    Pdu two = pdu;
    two += Vb(Oid("1.3.6.1.2.1.1.1.0"));
    EXPECT_EQ(udp.get(two, target), SNMP_CLASS_INVALID_PDU);
    Pdu badOid;
    badOid += Vb(Oid("not.an.oid"));
    EXPECT_EQ(udp.get(badOid, target), SNMP_CLASS_INVALID_PDU);
    // A default-constructed target, or an IPX target on a UDP session, is rejected as
    // INVALID_TARGET.
    EXPECT_EQ(udp.get(pdu, CTarget()), SNMP_CLASS_INVALID_TARGET);
    EXPECT_EQ(udp.get(pdu, CTarget(IpxAddress("0000000A-00C0A8010203"))), SNMP_CLASS_INVALID_TARGET);
}

// A session opened on a fixed local port sends from it, so the port is taken while it lives.
TEST(SessionErrors, FixedLocalPortIsUsedAndExclusive)
{
    mfptest::DevSim device(kProfile);
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back, so the
    // test holds a known port.
    int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    socklen_t length = sizeof local;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr *>(&local), length), 0);
    getsockname(probe, reinterpret_cast<sockaddr *>(&local), &length);
    unsigned short port = ntohs(local.sin_port);

    int status = 0;
    Snmp taken(status, port, false);
    EXPECT_EQ(status, SNMP_CLASS_SESSION_UNUSABLE) << "the port is held by another socket";
    // Closing the probe frees the port for the next session.
    close(probe);

    Snmp session(status, port, false);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    CTarget target(IpAddress("127.0.0.1"));
    Pdu pdu;
    pdu += Vb(Oid("1.3.6.1.2.1.1.2.0"));
    EXPECT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
    int again = socket(AF_INET, SOCK_DGRAM, 0);
    // While the session lives it holds the port, so another bind to the same address fails.
    EXPECT_NE(bind(again, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
    close(again);
}

TEST(SessionErrors, StartupAndCleanupPairFromManyThreads)
{
    // Eight threads each run 200 startup/cleanup pairs at once. The request afterwards must still
    // succeed, showing the pairs left the library usable.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                Snmp::socket_startup();
                Snmp::socket_cleanup();
            }
        });
    for (std::thread &thread : threads) thread.join();
    mfptest::DevSim device(kProfile);
    EXPECT_EQ(Ask(device, "1.3.6.1.2.1.1.2.0").status, SNMP_CLASS_SUCCESS);
}

// The libraries run inside a driver's host process: asking a device must neither follow the
// machine's snmp.conf nor change the host's character-type locale.
TEST(HostIndependence, RequestsIgnoreSnmpConfAndLeaveTheLocaleAlone)
{
    mfptest::TempRoot root;
    {
        // The conf names another version, community, port and client address; the request log
        // below shows none of them was applied.
        std::ofstream conf(root.Path() / "snmp.conf");
        conf << "defVersion 3\ndefCommunity private\ndefaultPort 1\nclientaddr 127.0.0.2\n";
    }
    // Set before devsim and the request so both run under them. Unset before the checks, so a
    // failing ASSERT cannot leave them set for later tests.
    setenv("SNMPCONFPATH", root.Path().c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    mfptest::DevSim device(kProfile);
    const Answer answer = Ask(device, "1.3.6.1.2.1.1.2.0");
    unsetenv("SNMPCONFPATH");
    unsetenv("LC_ALL");
    EXPECT_EQ(answer.status, SNMP_CLASS_SUCCESS);
    ASSERT_EQ(device.RequestLog().size(), 1u);
    EXPECT_EQ(device.RequestLog()[0], "v1 public get 1.3.6.1.2.1.1.2.0");
    // A C program starts in the C locale and LC_ALL takes effect only through a setlocale call, so
    // this shows the request path made none.
    EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C");
}

TEST(SessionErrors, ConcurrentSessionsOnSeveralThreads)
{
    mfptest::DevSim device(kProfile);
    std::vector<std::thread> threads;
    // One counter per thread, so no two threads write the same element.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            int status = 0;
            // Each thread has its own session; only the devsim is shared.
            Snmp session(status);
            CTarget target(IpAddress("127.0.0.1"));
            for (int i = 0; i < 25; ++i) {
                Pdu pdu;
                pdu += Vb(Oid("1.3.6.1.2.1.25.2.2.0"));
                Vb vb;
                long value = 0;
                // An iteration fails on a non-zero status, a missing varbind, a failed integer
                // read or a wrong value.
                if (session.get(pdu, target) != 0 || !pdu.get_vb(vb, 0) || vb.get_value(value) != 0 || value != 524288)
                    ++failures[t];
            }
        });
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace

// SNMP over the platform's IPX emulation: the IPX session and a UDP session both reach an IPX
// agent through its mapped endpoint; an IPX session does not take IP agents.
TEST(IpxTransport, RequestsReachAnIpxAgent)
{
    mfptest::TempRoot root;
    int status = 0;
    {
        // The scope closes this session before IPX is enabled.
        Snmp withoutIpx(status, IpxSockAddress(nullptr));
        EXPECT_EQ(status, SNMP_CLASS_UNSUPPORTED);
    }
    // Enables the platform's IPX emulation with this address. The devsim started next registers
    // its own IPX address through --ipx.
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "enable", "00000001:000000000001"}).exitCode, 0);
    mfptest::DevSimOptions options;
    options.profile = "1.3.6.1.2.1.1.5.0|4|ipx-device\n";
    options.extraArguments = {"--ipx", "0000000A:00C0A8010203"};
    mfptest::DevSim device(options);

    Snmp ipx(status, IpxSockAddress(nullptr));
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    Snmp udp(status, 0, false);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    // Both sessions must reach the same agent, and it logs both requests as ipx requests.
    for (Snmp *session : {&ipx, &udp}) {
        // Written in lowercase, this address still reaches the agent registered as
        // 0000000A:00C0A8010203.
        CTarget target(IpxAddress("0000000a:00c0a8010203"));
        Pdu pdu;
        pdu += Vb(Oid("1.3.6.1.2.1.1.5.0"));
        ASSERT_EQ(session->get(pdu, target), SNMP_CLASS_SUCCESS);
        Vb answer;
        pdu.get_vb(answer, 0);
        EXPECT_STREQ(answer.get_printable_value(), "ipx-device");
    }
    EXPECT_EQ(device.RequestLog(),
              (std::vector<std::string>{"ipx v1 public get 1.3.6.1.2.1.1.5.0", "ipx v1 public get 1.3.6.1.2.1.1.5.0"}));

    Pdu pdu;
    pdu += Vb(Oid("1.3.6.1.2.1.1.5.0"));
    // An IPX session rejects an IP target before sending.
    EXPECT_EQ(ipx.get(pdu, CTarget(IpAddress("127.0.0.1"))), SNMP_CLASS_INVALID_TARGET);
    // An IPX address the mapping does not know, and one whose agent is silent.
    EXPECT_EQ(ipx.get(pdu, CTarget(IpxAddress("0000000B-00C0A8010203"))), SNMP_CLASS_INVALID_TARGET);
    device.Stop();  // its mapping goes with it
    EXPECT_EQ(ipx.get(pdu, CTarget(IpxAddress("0000000A-00C0A8010203"))), SNMP_CLASS_INVALID_TARGET);
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "map", "add", "0000000A:00C0A8010203:900F", "127.0.0.1:9"}).exitCode, 0);
    CTarget silent(IpxAddress("0000000A-00C0A8010203"));
    silent.set_timeout(10);
    EXPECT_EQ(ipx.get(pdu, silent), SNMP_CLASS_TIMEOUT);
}
