// mfpctl inventory over a fleet of simulated devices served by one devsim process:
// - 1,000 printers on 1,000 devices, everything asked, next to the shell way of asking the same
//   objects (xargs -P 16 running one snmpget per device), timed in turn;
// - the same 1,000 printers, then 900 of them with 100 printers of silent devices, next to what
//   one silent device costs alone;
// - the largest resident size of the process for 10,000 printers (ten on each device).
// Wall-clock time throughout; each figure is one whole run of the processes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "interleaved.h"
#include "printer_setup.h"
#include "temp_root.h"

extern char **environ;

namespace {

constexpr int kAnswering = 1000;
constexpr int kSilent = 100;
constexpr int kMemoryPrinters = 10000;
const char *const kFleetStart = "127.201.0.1";
const char *const kProbeAddress = "127.203.0.1";

std::string Mfpctl() { return std::string(MFP_BENCH_BUILD_DIR) + "/bin/mfpctl"; }

// The demonstration device under a model name of the model table, so that every question,
// the configuration record included, is asked in full.
std::string FleetProfile()
{
    std::ifstream file(std::string(MFP_BENCH_BUILD_DIR) + "/demo/device.snmprec");
    std::stringstream text;
    text << file.rdbuf() << mfpaddress::VendorOid("2.3.50.1.2.4.1.3.1.1") << "|4|VARNAK Lumora 5040 MFP\n";
    return text.str();
}

std::string Numbered(const char *prefix, int number, int digits)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%0*d", prefix, digits, number);
    return name;
}

std::string FleetAddress(int device)
{
    // Device n is n addresses after 127.201.0.0.
    return "127.201." + std::to_string(device / 256) + "." + std::to_string(device % 256);
}

struct Run {
    int exitCode = -1;
    double seconds = 0;
    long maxResidentKb = 0;
    double cpuSeconds = 0;  // user and system time of the process
};

// Runs the program with its output thrown away; its exit code, wall time and largest resident size.
Run RunProcess(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const auto &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxResidentKb = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// User and system time a running process has spent so far, from /proc.
double ProcessCpuSeconds(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<std::string> Inventory(const std::vector<std::string> &printers, const char *format = "--jsonl")
{
    std::vector<std::string> command{Mfpctl(), "inventory", format};
    command.insert(command.end(), printers.begin(), printers.end());
    return command;
}

struct BenchSetup {
    BenchSetup()
    {
        setenv("MFP_BUILD_DIR", MFP_BENCH_BUILD_DIR, 0);
        root = std::make_unique<mfptest::TempRoot>();
        objects = ObjectsOfOnePrinter();
        mfptest::DevSimOptions options;
        options.profile = FleetProfile();
        options.devices = kAnswering + kSilent;
        options.firstAddress = kFleetStart;
        options.log = false;
        for (int device = kAnswering + 1; device <= kAnswering + kSilent; ++device)
            options.deviceFaults[device] = "stop-after 0\n";
        fleet = std::make_unique<mfptest::DevSim>(options);
        for (int device = 1; device <= kAnswering + kSilent; ++device) {
            addresstest::AddTcpIpPort("IP_" + FleetAddress(device), FleetAddress(device));
            addresstest::AddLocalPrinter(Numbered("P", device, 4), "IP_" + FleetAddress(device));
        }
        for (int printer = 1; printer <= kMemoryPrinters; ++printer)
            addresstest::AddLocalPrinter(Numbered("Q", printer, 5),
                                         "IP_" + FleetAddress((printer - 1) % kAnswering + 1));
    }

    // Every object the inventory asks of one device, from the request log of a device of its own.
    static std::vector<std::string> ObjectsOfOnePrinter()
    {
        mfptest::DevSimOptions options;
        options.profile = FleetProfile();
        options.devices = 1;
        options.firstAddress = kProbeAddress;
        mfptest::DevSim device(options);
        addresstest::AddTcpIpPort(std::string("IP_") + kProbeAddress, kProbeAddress);
        addresstest::AddLocalPrinter("Probe", std::string("IP_") + kProbeAddress);
        RunProcess({Mfpctl(), "inventory", "Probe"});
        std::vector<std::string> objects;
        std::set<std::string> seen;
        for (const std::string &line : device.RequestLog()) {
            const std::string oid = line.substr(line.rfind(' ') + 1);
            if (seen.insert(oid).second) objects.push_back(oid);
        }
        return objects;
    }

    std::vector<std::string> Printers(int first, int last, const char *prefix = "P", int digits = 4) const
    {
        std::vector<std::string> names;
        for (int n = first; n <= last; ++n) names.push_back(Numbered(prefix, n, digits));
        return names;
    }

    std::unique_ptr<mfptest::TempRoot> root;
    std::vector<std::string> objects;
    std::unique_ptr<mfptest::DevSim> fleet;
};

BenchSetup &Setup()
{
    static BenchSetup setup;
    return setup;
}

// The shell way: one snmpget per device for every object, 16 at a time.
std::vector<std::string> XargsSnmpget()
{
    const BenchSetup &setup = Setup();
    std::string addresses;
    for (int device = 1; device <= kAnswering; ++device) addresses += FleetAddress(device) + "\n";
    std::string line = "printf '" + addresses + "' | xargs -P 16 -I @ snmpget -v2c -c public -t 3 -r 1 -m '' @:" +
                       std::to_string(setup.fleet->Port());
    for (const std::string &oid : setup.objects) line += " " + oid;
    return {"sh", "-c", line};
}

void BM_InventoryAgainstXargsSnmpget(benchmark::State &state)
{
    const auto inventory = Inventory(Setup().Printers(1, kAnswering));
    const auto shell = XargsSnmpget();
    state.counters["objects_per_device"] = static_cast<double>(Setup().objects.size());
    // The CPU both sides of one inventory run spend: on 2 cores, above 10 s no scheduling makes
    // it a 5-second run.
    double inventoryCpu = 0, devsimCpu = 0;
    mfpbench::RunInterleaved(
        state, "inventory",
        [&] {
            const double devsimBefore = ProcessCpuSeconds(Setup().fleet->Pid());
            const Run run = RunProcess(inventory);
            devsimCpu = ProcessCpuSeconds(Setup().fleet->Pid()) - devsimBefore;
            inventoryCpu = run.cpuSeconds;
            return run.exitCode == 0;
        },
        "xargs_snmpget", [&] { return RunProcess(shell).exitCode == 0; });
    state.counters["inventory_cpu_s"] = inventoryCpu;
    state.counters["devsim_cpu_s"] = devsimCpu;
}
BENCHMARK(BM_InventoryAgainstXargsSnmpget)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);

void BM_InventoryWithSilentDevices(benchmark::State &state)
{
    const BenchSetup &setup = Setup();
    const auto all = Inventory(setup.Printers(1, kAnswering));
    auto mixed = setup.Printers(1, kAnswering - kSilent);
    for (const std::string &printer : setup.Printers(kAnswering + 1, kAnswering + kSilent)) mixed.push_back(printer);
    const auto withSilent = Inventory(mixed);
    const double oneSilent = RunProcess(Inventory(setup.Printers(kAnswering + 1, kAnswering + 1))).seconds;
    mfpbench::RunInterleaved(
        state, "all_answering", [&] { return RunProcess(all).exitCode == 0; }, "with_100_silent",
        [&] { return RunProcess(withSilent).exitCode == 1; });
    state.counters["one_silent_device_us"] = oneSilent * 1e6;
}
BENCHMARK(BM_InventoryWithSilentDevices)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_InventoryMemory10000(benchmark::State &state)
{
    // One JSON document: every row is kept until the end, the most memory any format needs.
    const auto command = Inventory(Setup().Printers(1, kMemoryPrinters, "Q", 5), "--json");
    Run run;
    for (auto _ : state) run = RunProcess(command);
    if (run.exitCode != 0) state.SkipWithError("the inventory of 10,000 printers did not answer in full");
    state.counters["seconds"] = run.seconds;
    state.counters["max_resident_MB"] = static_cast<double>(run.maxResidentKb) / 1024.0;
}
BENCHMARK(BM_InventoryMemory10000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
