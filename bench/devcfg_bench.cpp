// One full configuration retrieval (printer record, address resolution, every object with its
// own session pair) against the simulated demonstration device, next to the same number of bare
// gets through the SNMP layer on one open session, and the whole mfpctl config process.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "address/snmp_sessions.h"
#include "address/device_link.h"
#include "devcfg/retrieval.h"
#include "devsim_fixture.h"
#include "mfpwin.h"
#include "mfpwin/winsock.h"
#include "printer_setup.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

constexpr int kModelCode = 15;

std::string DemoProfile()
{
    std::ifstream file(std::string(MFP_BENCH_BUILD_DIR) + "/demo/device.snmprec");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct BenchSetup {
    BenchSetup()
    {
        setenv("MFP_BUILD_DIR", MFP_BENCH_BUILD_DIR, 0);
        root = std::make_unique<mfptest::TempRoot>();
        device = std::make_unique<mfptest::DevSim>(DemoProfile());
        addresstest::AddLocalPrinter("Office", "IP_127.0.0.1");
        addresstest::AddTcpIpPort("IP_127.0.0.1", "127.0.0.1");
    }
    std::unique_ptr<mfptest::TempRoot> root;
    std::unique_ptr<mfptest::DevSim> device;
};

BenchSetup &Setup()
{
    static BenchSetup setup;
    return setup;
}

bool Retrieve()
{
    TOLSEN_DEVICE_CONFIG record{};
    std::strcpy(record.printerName, "Office");
    record.modelCode = kModelCode;
    mfpdevcfg::RetrievalContext context;
    mfpdevcfg::CopyPrinterName(context, record);
    context.record = &record;
    return mfpdevcfg::RetrieveDeviceConfiguration(context) == 1;
}

// Requests one retrieval sends, from the device's request log.
size_t RequestsPerRetrieval()
{
    static const size_t requests = [] {
        const size_t before = Setup().device->RequestLog().size();
        Retrieve();
        return Setup().device->RequestLog().size() - before;
    }();
    return requests;
}

void BM_FullRetrieval(benchmark::State &state)
{
    Setup();
    for (auto _ : state)
        if (!Retrieve()) state.SkipWithError("the retrieval did not reach the device");
    state.counters["requests"] = static_cast<double>(RequestsPerRetrieval());
}
BENCHMARK(BM_FullRetrieval)->Unit(benchmark::kMicrosecond);

void BM_SameNumberOfBareGets(benchmark::State &state)
{
    Setup();
    const size_t requests = RequestsPerRetrieval();
    Snmp::socket_startup();
    int status = 0;
    Snmp session(status, 0, false);
    CTarget target{IpAddress("127.0.0.1")};
    target.set_timeout(300);
    for (auto _ : state) {
        for (size_t i = 0; i < requests; ++i) {
            Pdu pdu;
            pdu += Vb(Oid("1.3.6.1.2.1.25.2.2.0"));
            if (session.get(pdu, target) != 0) state.SkipWithError("the device did not answer");
        }
    }
    Snmp::socket_cleanup();
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_SameNumberOfBareGets)->Unit(benchmark::kMicrosecond);

// What each request of a retrieval pays besides its get, one part at a time: the socket bracket
// and a fresh session pair (UDP and IPX) opened and closed, of which the IPX session's check that
// the machine has IPX (a registry read); and one whole request routine.
void BM_SessionPairPerRequest(benchmark::State &state)
{
    Setup();
    for (auto _ : state) {
        mfpaddress::SocketScope sockets;
        mfpaddress::SessionPair sessions(false);
        benchmark::DoNotOptimize(sessions.UdpUsable());
    }
}
BENCHMARK(BM_SessionPairPerRequest)->Unit(benchmark::kMicrosecond);

void BM_IpxAvailabilityCheck(benchmark::State &state)
{
    Setup();
    for (auto _ : state) {
        SOCKADDR_IPX local;
        benchmark::DoNotOptimize(MfpIpxLocalAddress(&local));
    }
}
BENCHMARK(BM_IpxAvailabilityCheck)->Unit(benchmark::kMicrosecond);

void BM_OneRequestRoutine(benchmark::State &state)
{
    Setup();
    mfpaddress::DeviceLink link;
    link.target = CTarget(IpAddress("127.0.0.1"));
    link.target.set_timeout(300);
    for (auto _ : state) {
        long value = 0;
        if (!mfpaddress::ReadDeviceInteger(link, "1.3.6.1.2.1.25.2.2.0", -1, -1, value))
            state.SkipWithError("the device did not answer");
    }
}
BENCHMARK(BM_OneRequestRoutine)->Unit(benchmark::kMicrosecond);

void BM_MfpctlConfigProcess(benchmark::State &state)
{
    Setup();
    for (auto _ : state) {
        const mfptest::ToolRun run = mfptest::RunMfpctl({"config", "Office", "--model", "15"});
        if (run.exitCode != 0) state.SkipWithError("mfpctl config failed");
    }
}
BENCHMARK(BM_MfpctlConfigProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
