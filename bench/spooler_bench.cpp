// Listing 1,000 printers: EnumPrintersA level 2 alone, with the list formatted as mfpctl
// prints it, and the whole "mfpctl printer list" process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mfpwin.h"

namespace {

// The number of printers the fleet holds; BM_EnumPrintersLevel2 fails its run if enumeration
// returns a different count.
constexpr int kPrinters = 1000;

// One root with the fleet, set up once by importing it (a single transaction).
class Fleet {
public:
    Fleet()
    {
        char pattern[] = "/tmp/mfp-bench-XXXXXX";
        // mkdtemp replaces the X's in pattern itself and returns pattern. root_ copies it, because
        // pattern ends with the constructor.
        root_ = mkdtemp(pattern);
        // Set before the import so the import, and later any child process, use this root; 1
        // overwrites an existing value.
        setenv("MFP_ROOT", root_.c_str(), 1);
        const std::string file = root_ + "/fleet.reg";
        std::ofstream out(file);
        out << "Windows Registry Editor Version 5.00\n\n"
            << "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\"
               "Version-3\\Lumora 940 PCL]\n\"Driver\"=\"UNIDRV.DLL\"\n\"Version\"=dword:00000003\n\n";
        for (int i = 0; i < kPrinters; ++i) {
            const std::string name = "Lumora " + std::to_string(1000 + i);
            const std::string key = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\" + name;
            out << "[" << key << "]\n\"Name\"=\"" << name << "\"\n\"Port\"=\"IP_10.1." << i / 250 << "." << i % 250
                << "\"\n\"Printer Driver\"=\"Lumora 940 PCL\"\n\"Description\"=\"Floor " << i % 12
                << "\"\n\"Location\"=\"Building " << i % 5
                << "\"\n\"Share Name\"=\"\"\n\"Print Processor\"=\"winprint\"\n"
                << "\"Datatype\"=\"RAW\"\n\"Parameters\"=\"\"\n\"Separator File\"=\"\"\n\"Attributes\"=dword:00000040\n"
                << "\"Priority\"=dword:00000001\n\"Default Priority\"=dword:00000000\n\"StartTime\"=dword:00000000\n"
                << "\"UntilTime\"=dword:00000000\n\"Status\"=dword:00000000\n\n[" << key << "\\PrinterDriverData]\n"
                << "\"SNMP Community\"=\"public\"\n\n";
        }
        // Flushes the file before the import reads it.
        out.close();
        char error[256] = {};
        // The error buffer is zeroed so the message prints as empty if the import writes nothing
        // into it. Every benchmark needs the fleet, so a failure aborts.
        if (MfpRegImportFileA(file.c_str(), error, sizeof error) != ERROR_SUCCESS) {
            std::fprintf(stderr, "cannot import the fleet: %s\n", error);
            std::abort();
        }
    }
    // Removes the whole root, fleet.reg included, when static objects are destroyed at exit.
    ~Fleet() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

// The function-local static is built by whichever benchmark calls first and is then shared by all
// of them, so the import runs once per process.
Fleet &TheFleet()
{
    static Fleet fleet;
    return fleet;
}

// Calls twice: first with no buffer to learn the needed size, then with a buffer of that size.
// Only a failure of the second call aborts; count holds what that call returned.
std::vector<BYTE> EnumerateLevel2(DWORD &count)
{
    DWORD needed = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), needed, &needed,
                       &count))
        std::abort();
    return buffer;
}

void BM_EnumPrintersLevel2(benchmark::State &state)
{
    TheFleet();
    DWORD count = 0;
    // count keeps the value from the last iteration and is checked after the loop.
    for (auto _ : state) benchmark::DoNotOptimize(EnumerateLevel2(count));
    if (count != kPrinters) state.SkipWithError("wrong number of printers");
    state.counters["printers"] = count;
}
BENCHMARK(BM_EnumPrintersLevel2)->Unit(benchmark::kMillisecond);

void BM_EnumPrintersLevel2AndFormat(benchmark::State &state)
{
    TheFleet();
    for (auto _ : state) {
        DWORD count = 0;
        const auto buffer = EnumerateLevel2(count);
        // A level-2 buffer begins with count PRINTER_INFO_2A records whose strings point into the
        // same buffer, so buffer must stay alive while the names are read.
        const auto *printers = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
        std::ostringstream out;
        for (DWORD i = 0; i < count; ++i)
            out << printers[i].pPrinterName << "  " << printers[i].pPortName << "  " << printers[i].pDriverName << "  "
                << printers[i].Attributes << "\n";
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_EnumPrintersLevel2AndFormat)->Unit(benchmark::kMillisecond);

void BM_MfpctlPrinterListProcess(benchmark::State &state)
{
    TheFleet();
    // Quotes the path in case it holds spaces and throws away the output. The child inherits
    // MFP_ROOT and lists the same fleet; the time includes process startup.
    const std::string command = std::string("'") + MFPCTL_PATH + "' printer list > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("mfpctl printer list failed");
}
BENCHMARK(BM_MfpctlPrinterListProcess)->Unit(benchmark::kMillisecond);

}  // namespace
