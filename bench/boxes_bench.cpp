// GetBoxInfo of the loaded libmirvale.so over a device with 1,000 boxes, next to the snmpwalk
// process walking the same two columns with the same get-next requests (SNMPv1), wall-clock
// time. Then the box-name conversion: 1 MB of 130-unit names per code page, input bytes per
// second.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/build_config.h"
#include "devsim_fixture.h"
#include "mfpwin.h"
#include "mirvale.h"
#include "printer_setup.h"
#include "snmpquery/box_name_conversion.h"
#include "temp_root.h"

extern char **environ;

namespace {

constexpr int kBoxes = 1000;
const std::string kTable = std::string(MFP_VENDOR_OID) + ".2.3.50.1.3.23.1.1";

std::string HexUnits(const std::u16string &name)
{
    std::string hex;
    char byte[3];
    for (char16_t unit : name) {
        std::snprintf(byte, sizeof byte, "%02x", unit & 0xFF);
        hex += byte;
        std::snprintf(byte, sizeof byte, "%02x", unit >> 8);
        hex += byte;
    }
    return hex;
}

// A printer "Office" on a standard TCP/IP port at 127.0.0.1 and a device with kBoxes boxes.
struct BenchSetup {
    BenchSetup()
    {
        setenv("MFP_BUILD_DIR", MFP_BENCH_BUILD_DIR, 0);
        setenv("MFP_ACP", "932", 1);
        root = std::make_unique<mfptest::TempRoot>();
        addresstest::AddLocalPrinter("Office", "IP_127.0.0.1");
        addresstest::AddTcpIpPort("IP_127.0.0.1", "127.0.0.1");
        std::string profile;
        for (int row = 1; row <= kBoxes; ++row) {
            const std::string index = ".1." + std::to_string(row);
            profile += kTable + ".2" + index + "|2|" + std::to_string(row - 1) + "\n";
            profile += kTable + ".3" + index + "|4x|" +
                       HexUnits(u"Skrzynka \u6771\u4EAC " + std::u16string(1, u'0' + row % 10)) + "\n";
        }
        device = std::make_unique<mfptest::DevSim>(profile);
        mirvale = LoadLibraryA((std::string(MFP_BENCH_BUILD_DIR) + "/lib/libmirvale.so").c_str());
        getBoxInfo = reinterpret_cast<decltype(&GetBoxInfo)>(GetProcAddress(mirvale, "GetBoxInfo"));
    }

    std::unique_ptr<mfptest::TempRoot> root;
    std::unique_ptr<mfptest::DevSim> device;
    HMODULE mirvale = nullptr;
    decltype(&GetBoxInfo) getBoxInfo = nullptr;
};

BenchSetup &Setup()
{
    static BenchSetup setup;
    return setup;
}

void BM_GetBoxInfo1000(benchmark::State &state)
{
    BenchSetup &setup = Setup();
    if (setup.getBoxInfo == nullptr) {
        state.SkipWithError("libmirvale.so or its GetBoxInfo not found");
        return;
    }
    char printer[] = "Office";
    for (auto _ : state) {
        MIRVALE_BOX_ENTRY *list = nullptr;
        if (setup.getBoxInfo(printer, 0, &list, nullptr) != kBoxes - 1) state.SkipWithError("GetBoxInfo failed");
        while (list != nullptr) {
            MIRVALE_BOX_ENTRY *next = list->next;
            GlobalFree(list);
            list = next;
        }
    }
}
BENCHMARK(BM_GetBoxInfo1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the program to its end; its exit code (-1 when it could not be started).
int RunProcess(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const auto &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The table holds only the two columns, so one walk of the table entry asks exactly them.
void BM_SnmpwalkProcess1000(benchmark::State &state)
{
    const mfptest::DevSim &device = *Setup().device;
    const std::vector<std::string> command{
        "snmpwalk", "-v1", "-c", "public", "-t", "3", "-r", "1", "-On", "127.0.0.1:" + std::to_string(device.Port()),
        kTable};
    for (auto _ : state)
        if (RunProcess(command) != 0) state.SkipWithError("snmpwalk failed");
}
BENCHMARK(BM_SnmpwalkProcess1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1 MB of device name values (130 units each) cycling through the given characters.
std::vector<unsigned char> Names(const std::u16string &characters)
{
    std::vector<unsigned char> bytes;
    size_t next = 0;
    while (bytes.size() < (1u << 20)) {
        for (int i = 0; i < 130; ++i) {
            const char16_t unit = characters[next++ % characters.size()];
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
    }
    return bytes;
}

// Ideographs that GB2312, Big5, JIS X 0208 and the Unified Hangul Code all hold.
const std::u16string kIdeographs = u"\u4E2D\u4EBA\u5927\u5C0F\u5C71\u5DDD\u65E5\u6708\u6728\u6C34\u706B\u571F"
                                   u"\u91D1\u4E0A\u4E0B\u6587";

void BM_ConvertBoxNames(benchmark::State &state)
{
    const auto codePage = static_cast<uint32_t>(state.range(0));
    std::vector<unsigned char> bytes;
    switch (codePage) {
    case 1252: bytes = Names(u"Skrzynka \u00C0\u00E9\u00F3"); break;
    case 65001: bytes = Names(u"Zarz\u0105d \u0142\u00F3d\u017A"); break;  // at most 2 UTF-8 bytes each
    default: bytes = Names(kIdeographs); break;
    }
    mfpquery::BoxNameText out;
    // Builds the table first; every character must be in it.
    if (!mfpquery::ConvertBoxName(codePage, bytes.data(), 260, 67, out) || out.length < 130) {
        state.SkipWithError("the characters are not all in the code page");
        return;
    }
    size_t converted = 0;
    for (auto _ : state) {
        for (size_t offset = 0; offset + 260 <= bytes.size(); offset += 260) {
            if (!mfpquery::ConvertBoxName(codePage, bytes.data() + offset, 260, 67, out))
                state.SkipWithError("a name did not fit");
            benchmark::DoNotOptimize(out);
        }
        converted += bytes.size() - bytes.size() % 260;
    }
    state.SetBytesProcessed(static_cast<int64_t>(converted));
}
BENCHMARK(BM_ConvertBoxNames)
    ->Arg(932)
    ->Arg(936)
    ->Arg(949)
    ->Arg(950)
    ->Arg(1252)
    ->Arg(65001)
    ->Unit(benchmark::kMillisecond);

}  // namespace
