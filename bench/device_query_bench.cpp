// One full device query (printer record, address resolution, both sessions, target, one get,
// release) against the simulated device, next to a bare get through the SNMP layer on an
// open session, and the query without its get (its own cost).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/snmp_classes.h"
#include "address/snmp_sessions.h"
#include "address/tcpip_port_key.h"
#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "mfpwin.h"
#include "printer_setup.h"
#include "snmpquery/device_query.h"
#include "temp_root.h"

namespace {

// The one OID the simulated device is given a value for, and the one every get here asks for.
constexpr const char *kSysObjectId = "1.3.6.1.2.1.1.2.0";

// A printer on a standard TCP/IP port of the simulated device, in a throw-away root.
struct BenchSetup {
    BenchSetup()
    {
        setenv("MFP_BUILD_DIR", MFP_BENCH_BUILD_DIR, 0);
        root = std::make_unique<mfptest::TempRoot>();
        // Each profile line is OID|type|value; here the value is the vendor OID under 2.3.16.1.
        device = std::make_unique<mfptest::DevSim>(std::string(kSysObjectId) + "|6|" +
                                                   mfpaddress::VendorOid("2.3.16.1") + "\n");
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

void BM_BareGet(benchmark::State &state)
{
    Setup();
    // The socket startup and cleanup sit outside the loop, so each iteration times only building
    // the request and the get on the already open session.
    Snmp::socket_startup();
    int status = 0;
    Snmp session(status, 0, false);
    CTarget target{IpAddress("127.0.0.1")};
    target.set_timeout(300);
    for (auto _ : state) {
        Pdu pdu;
        pdu += Vb(Oid(kSysObjectId));
        if (session.get(pdu, target) != 0) state.SkipWithError("the device did not answer");
    }
    Snmp::socket_cleanup();
}
BENCHMARK(BM_BareGet)->Unit(benchmark::kMicrosecond);

void BM_FullQuery(benchmark::State &state)
{
    Setup();
    // The options are built once, outside the loop; only the query's own work is timed.
    const mfpquery::DeviceQueryOptions options = mfpquery::QueryOptionsFor(mfpquery::QueryQuestion::GetMFPModel);
    for (auto _ : state) {
        // Constructed inside the loop, so both its opening and its release at the end of each
        // iteration are timed.
        mfpquery::DeviceQuery query(options);
        if (query.Open("Office", "0", nullptr) != mfpquery::QueryStatus::Ready || query.Get(kSysObjectId) != 0)
            state.SkipWithError("the query did not reach the device");
    }
}
BENCHMARK(BM_FullQuery)->Unit(benchmark::kMicrosecond);

// Subtracting this from BM_FullQuery gives roughly what the get itself costs within a query.
void BM_QueryWithoutRequest(benchmark::State &state)
{
    Setup();
    const mfpquery::DeviceQueryOptions options = mfpquery::QueryOptionsFor(mfpquery::QueryQuestion::GetMFPModel);
    for (auto _ : state) {
        mfpquery::DeviceQuery query(options);
        if (query.Open("Office", "0", nullptr) != mfpquery::QueryStatus::Ready)
            state.SkipWithError("the query did not open");
    }
}
BENCHMARK(BM_QueryWithoutRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

// The query's parts, to see where its own cost goes.
namespace {

void BM_PartPrinterRecord(benchmark::State &state)
{
    Setup();
    for (auto _ : state) {
        // A new PrinterInUse per iteration, so each read includes whatever the object does on
        // creation and destruction.
        mfpaddress::PrinterInUse printer;
        mfpaddress::PrinterRecord record = printer.ReadRecord("Office");
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_PartPrinterRecord)->Unit(benchmark::kMicrosecond);

void BM_PartResolve(benchmark::State &state)
{
    Setup();
    // The record is read once, before the loop, so only the address resolution is timed.
    mfpaddress::PrinterInUse printer;
    mfpaddress::PrinterRecord record = printer.ReadRecord("Office");
    for (auto _ : state) {
        // The buffer is zeroed on each iteration, so no iteration sees an address left by the one
        // before.
        char address[260] = {};
        benchmark::DoNotOptimize(
            mfpaddress::ResolveDeviceAddress(record.get(), address, 0, printer.Handle(), 1, nullptr, 0));
    }
}
BENCHMARK(BM_PartResolve)->Unit(benchmark::kMicrosecond);

void BM_PartSessions(benchmark::State &state)
{
    Setup();
    for (auto _ : state) {
        mfpaddress::SocketScope sockets;
        mfpaddress::SessionPair sessions(false);
        benchmark::DoNotOptimize(sessions.UdpUsable());
    }
}
BENCHMARK(BM_PartSessions)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One registry value read (open, query, close): the unit the resolver's sources cost.
void BM_PartRegistryRead(benchmark::State &state)
{
    Setup();
    // The key name ends with the port name that AddTcpIpPort registered, so the read finds its
    // value.
    const std::string path = std::string(mfpaddress::kLocalTcpIpPorts) + "IP_127.0.0.1";
    for (auto _ : state) {
        HKEY key = nullptr;
        // The results are not checked; the loop measures the three registry calls as a unit.
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key);
        char value[260];
        DWORD size = sizeof value;
        RegQueryValueExA(key, "IPAddress", nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
        RegCloseKey(key);
    }
}
BENCHMARK(BM_PartRegistryRead)->Unit(benchmark::kMicrosecond);

}  // namespace
