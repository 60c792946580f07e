// The ceilings on a request's wait (MFP_SNMP_TIMEOUT, MFP_SNMP_RETRIES) that tests and diagnostics
// set: they shorten what a target asks for and never lengthen it, and the target still reports
// its own settings. The layer reads them once per process, so each case asks a silent device
// from a process of its own, started afresh with the case's environment.
#include "snmp/snmp_pp.h"
#include "tests/support/devsim_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct Case {
    const char *timeout;  // MFP_SNMP_TIMEOUT, or nullptr for unset
    const char *retries;  // MFP_SNMP_RETRIES, or nullptr for unset
    unsigned long targetTimeout;
    size_t attempts;  // requests the device receives
    int fastestMs;
    int slowestMs;
};

void SetOrUnset(const char *name, const char *value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Asks a device that never answers, reports on standard error what happened and ends the process.
void AskSilentDevice(const Case &c)
{
    SetOrUnset("MFP_SNMP_TIMEOUT", c.timeout);
    SetOrUnset("MFP_SNMP_RETRIES", c.retries);
    int status = 0;
    long long waitedMs = 0;
    size_t attempts = 0;
    unsigned long reportedTimeout = 0;
    {
        mfptest::DevSim device("1.3.6.1.2.1.1.1.0|4|Lumora\n", "stop-after 0\n");
        int sessionStatus = -1;
        Snmp session(sessionStatus, 0, false);
        CTarget target(GenAddress(device.Host().c_str()));
        target.set_timeout(c.targetTimeout);
        Pdu pdu;
        pdu += Vb(Oid("1.3.6.1.2.1.1.1.0"));
        const auto started = std::chrono::steady_clock::now();
        status = session.get(pdu, target);
        waitedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        attempts = device.RequestLog().size();
        reportedTimeout = target.get_timeout();
    }
    const bool inTime = waitedMs >= c.fastestMs && waitedMs < c.slowestMs;
    std::fprintf(stderr, "status %d, %zu attempts, %s (%lld ms), target timeout %lu\n", status, attempts,
                 inTime ? "waited as expected" : "waited out of range", waitedMs, reportedTimeout);
    _exit(0);
}

TEST(WaitCeilings, ShortenWhatTheTargetAsksForAndNeverLengthenIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        // 3 s and one retry would wait 6 s: one attempt of 0.2 s.
        {"20", "0", 300, 1, 150, 1500},
        // The timeout alone: both attempts of 0.2 s.
        {"20", nullptr, 300, 2, 350, 2000},
        // Unset, not numbers, out of range, or above what the target asks: two attempts of 0.3 s.
        {nullptr, nullptr, 30, 2, 550, 2500},
        {"soon", "-1", 30, 2, 550, 2500},
        {"0", "101", 30, 2, 550, 2500},
        {"500", "3", 30, 2, 550, 2500},
    };
    for (const Case &c : cases) {
        const std::string expected = "status -5, " + std::to_string(c.attempts) +
                                     " attempts, waited as expected .*, target timeout " +
                                     std::to_string(c.targetTimeout);
        EXPECT_EXIT(AskSilentDevice(c), ::testing::ExitedWithCode(0), expected)
            << (c.timeout ? c.timeout : "unset") << " " << (c.retries ? c.retries : "unset");
    }
}

}  // namespace
