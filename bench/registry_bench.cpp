// One registry value read the way the libraries read their settings: open the key, query the
// value into a fixed buffer, close the key. Runs against a fresh root with a realistically deep
// key path, and against a populated key for the enumeration cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mfpwin.h"

namespace {

// The key path each benchmark's root creates, holding an IP_Address value and 200 subkeys named
// Sub0 to Sub199.
constexpr const char *kKeyPath =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_10.0.0.5";

class BenchRoot {
public:
    // MFP_ROOT is overwritten with the new directory before the first registry call here, and the
    // key and its children are then built in that order: key, value, subkeys.
    BenchRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mfp-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place and returns null on failure;
        // aborting keeps a benchmark from going on with no root set.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        setenv("MFP_ROOT", path_.c_str(), 1);
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        const char address[] = "10.0.0.5";
        // sizeof address counts the terminating NUL, so the stored string is 9 bytes with its
        // terminator.
        RegSetValueExA(key, "IP_Address", 0, REG_SZ, reinterpret_cast<const BYTE *>(address), sizeof address);
        // The 200 children exist only for BM_EnumerateSubkeys to walk; each handle is closed as
        // soon as it is made.
        for (int i = 0; i < 200; ++i) {
            HKEY child = nullptr;
            RegCreateKeyExA(key, ("Sub" + std::to_string(i)).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child,
                            nullptr);
            RegCloseKey(child);
        }
        RegCloseKey(key);
    }
    ~BenchRoot() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
};

void BM_ReadOneValue(benchmark::State &state)
{
    BenchRoot root;
    for (auto _ : state) {
        HKEY key = nullptr;
        char address[260];
        // Reset on every pass: RegQueryValueExA writes the byte count it stored back into size, so
        // a stale value would shrink the buffer it is allowed to use.
        DWORD size = sizeof address;
        // The query runs only when the open succeeded; either failure ends the loop with an error.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS ||
            RegQueryValueExA(key, "IP_Address", nullptr, nullptr, reinterpret_cast<BYTE *>(address), &size) !=
                ERROR_SUCCESS) {
            state.SkipWithError("read failed");
            break;
        }
        RegCloseKey(key);
        benchmark::DoNotOptimize(address);
    }
}
BENCHMARK(BM_ReadOneValue);

void BM_WriteOneValue(benchmark::State &state)
{
    BenchRoot root;
    HKEY key = nullptr;
    // Opened once outside the loop so that only RegSetValueExA is timed; the counter changes on
    // each pass, so each write stores a new value.
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_SET_VALUE, &key);
    DWORD counter = 0;
    for (auto _ : state) {
        ++counter;
        if (RegSetValueExA(key, "Counter", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&counter), sizeof counter) !=
            ERROR_SUCCESS) {
            state.SkipWithError("write failed");
            break;
        }
    }
    RegCloseKey(key);
}
BENCHMARK(BM_WriteOneValue);

void BM_EnumerateSubkeys(benchmark::State &state)
{
    BenchRoot root;
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_READ, &key);
    for (auto _ : state) {
        char name[256];
        DWORD index = 0;
        // Enumeration by index until RegEnumKeyExA stops succeeding; with 200 subkeys index ends
        // at 200. size is in-out, hence reset before each call.
        for (;; ++index) {
            DWORD size = sizeof name;
            if (RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        }
        benchmark::DoNotOptimize(index);
    }
    RegCloseKey(key);
}
BENCHMARK(BM_EnumerateSubkeys);

}  // namespace
