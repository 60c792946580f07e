// Many processes and threads writing one store at once, and processes killed mid-write.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "registry_fixture.h"

namespace {

// The shared key ends with kProcesses × kWritesPerProcess values and as many subkeys, 32 × 40 =
// 1280 of each, which is the count ExpectEveryValue checks.
constexpr int kProcesses = 32;
constexpr int kWritesPerProcess = 40;

// Writer 3 and index 7 give "w3-7". The dash keeps names apart across writers: writer 1 index 12
// gives "w1-12", while writer 11 index 2 gives "w11-2". The same string serves as value name,
// value data and subkey name.
std::string ValueName(int writer, int index) { return "w" + std::to_string(writer) + "-" + std::to_string(index); }

// Sets every value of one writer, each its own call; true when every call succeeded.
bool WriteAll(int writer)
{
    // Each writer opens its own handle to the shared key. If that open fails, nothing is written
    // and false comes back, so a forked child exits with 1.
    HKEY shared = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &shared,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // ok collects every result with &=, so one failed call does not stop the remaining writes, but
    // it still makes the result false.
    bool ok = true;
    for (int i = 0; i < kWritesPerProcess; ++i) {
        const std::string name = ValueName(writer, i);
        // The data is the name with its terminating NUL, name.size() + 1 bytes, which
        // ExpectEveryValue reads back and compares as a C string.
        ok &= RegSetValueExA(shared, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(name.c_str()),
                             static_cast<DWORD>(name.size() + 1)) == ERROR_SUCCESS;
        // Each writer also creates keys of its own, racing on the shared parent.
        HKEY own = nullptr;
        const std::string path = "SOFTWARE\\Shared\\" + name;
        ok &= RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &own,
                              nullptr) == ERROR_SUCCESS;
        // Only the handle is released here; the subkey it created stays and is counted later.
        RegCloseKey(own);
    }
    RegCloseKey(shared);
    return ok;
}

// First compares the value and subkey counts, which catches extra or lost entries. It then reads
// each expected value by name, which catches missing or torn data.
void ExpectEveryValue(int writers)
{
    HKEY shared = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Shared", 0, KEY_READ, &shared), ERROR_SUCCESS);
    DWORD values = 0, subkeys = 0;
    ASSERT_EQ(RegQueryInfoKeyA(shared, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    // With 8 writers this expects 8 × 40 = 320 values and 320 subkeys.
    EXPECT_EQ(values, static_cast<DWORD>(writers * kWritesPerProcess));
    EXPECT_EQ(subkeys, static_cast<DWORD>(writers * kWritesPerProcess));
    for (int writer = 0; writer < writers; ++writer)
        for (int i = 0; i < kWritesPerProcess; ++i) {
            // The buffer is zeroed, so the data always ends in a NUL for std::string(data). Even
            // the longest name, such as "w31-39", fits with room to spare.
            char data[64] = {};
            DWORD size = sizeof data;
            const std::string name = ValueName(writer, i);
            // An ASSERT in a void helper leaves only this helper; the calling test goes on and
            // reports the failure.
            ASSERT_EQ(RegQueryValueExA(shared, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE *>(data), &size),
                      ERROR_SUCCESS)
                << name;
            EXPECT_EQ(std::string(data), name);
        }
    RegCloseKey(shared);
}

}  // namespace

using ConcurrencyTest = RegistryTest;

TEST_F(ConcurrencyTest, ThirtyTwoProcessesWritingAtOnceLoseNothing)
{
    // The parent has used the store before forking: children must not reuse its connection.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    std::vector<pid_t> children;
    for (int writer = 0; writer < kProcesses; ++writer) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never returns into the test. _exit ends it with WriteAll's verdict without
        // running atexit handlers or static destructors, so cleanup happens only in the parent.
        if (pid == 0) _exit(WriteAll(writer) ? 0 : 1);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // Every child is reaped in order. A failed writer is only recorded, but a failed waitpid
        // ends the test.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer process failed";
    }
    ExpectEveryValue(kProcesses);
}

TEST_F(ConcurrencyTest, ThreadsOfOneProcessWritingAtOnceLoseNothing)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    // One int slot per thread, so each thread writes only its own element without a lock. A
    // vector<bool> would pack several threads' results into one word.
    std::vector<int> results(kThreads, 0);
    for (int writer = 0; writer < kThreads; ++writer)
        threads.emplace_back([writer, &results] { results[writer] = WriteAll(writer) ? 1 : 0; });
    for (auto &thread : threads) thread.join();
    // Comparing the whole vector shows in the failure message which threads failed.
    EXPECT_EQ(results, std::vector<int>(kThreads, 1));
    ExpectEveryValue(kThreads);
}

// The child writes values 0, 1, 2 and so on without end, acknowledging each one over the pipe. The
// parent kills it after 300 acknowledgements and then requires every acknowledged value to be
// present and whole.
TEST_F(ConcurrencyTest, ProcessKilledWhileWritingLeavesEveryCommittedValue)
{
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Each side closes the end it does not use. Once the child is killed no writer remains, so
        // the drain loop's read returns 0 and stops instead of blocking.
        close(acks[0]);
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Killed", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            _exit(1);
        const std::string filler(4000, 'f');  // large values: the kill lands inside a write more often
        for (int i = 0;; ++i) {
            // Value i holds the decimal i followed by 4000 'f' characters.
            const std::string data = std::to_string(i) + filler;
            if (RegSetValueExA(key, std::to_string(i).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()),
                               static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS)
                _exit(1);
            if (write(acks[1], &i, sizeof i) != sizeof i)  // only after the call has returned success
                _exit(1);
        }
    }
    close(acks[1]);
    int committed = -1;
    // Each read blocks until the child has committed one more value. Acknowledgements arrive in
    // order from 0, so after this loop committed is at least 299.
    for (int received = 0; received < 300; ++received)
        ASSERT_EQ(read(acks[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    // SIGKILL cannot be caught or handled, so the child stops wherever it is, possibly inside
    // RegSetValueExA.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Acknowledgements still in the pipe are commits too.
    int later = 0;
    while (read(acks[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later)) committed = later;
    close(acks[0]);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Killed", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Only values up to the last acknowledgement are required. The one being written at the kill
    // may exist or not, and it is not checked.
    for (int i = 0; i <= committed; ++i) {
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExA(key, std::to_string(i).c_str(), nullptr, nullptr, nullptr, &size), ERROR_SUCCESS)
            << "committed value " << i << " is missing";
        // The expected size is digits + 4000 filler + 1 NUL; for i = 42 that is 2 + 4000 + 1 =
        // 4003.
        EXPECT_EQ(size, std::to_string(i).size() + 4001);
    }
    RegCloseKey(key);
    // The store still takes writes.
    HKEY after = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\AfterKill");
    SetString(after, "v", "ok");
    EXPECT_EQ(GetString(after, "v"), "ok");
    RegCloseKey(after);
}

TEST_F(ConcurrencyTest, ProcessKilledDuringImportLeavesAllOrNothingOfEachFile)
{
    constexpr int kValuesPerFile = 400;
    for (int file = 0; file < 50; ++file) {
        std::ofstream out(root_.Path() / ("bulk" + std::to_string(file) + ".reg"));
        out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bulk\\" << file << "]\n";
        // Each value is 200 'x' characters, making every file large enough that an import takes a
        // measurable time.
        for (int i = 0; i < kValuesPerFile; ++i) out << "\"v" << i << "\"=\"" << std::string(200, 'x') << "\"\n";
    }
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(acks[0]);
        for (int file = 0; file < 50; ++file) {
            const std::string path = (root_.Path() / ("bulk" + std::to_string(file) + ".reg")).string();
            // No error-text buffer is passed. A file is acknowledged only after its import has
            // returned success.
            if (MfpRegImportFileA(path.c_str(), nullptr, 0) != ERROR_SUCCESS ||
                write(acks[1], &file, sizeof file) != sizeof file)
                _exit(1);
        }
        _exit(0);
    }
    close(acks[1]);
    int committed = -1;
    // Three acknowledgements mean files 0 to 2 were imported, so committed is at least 2.
    for (int received = 0; received < 3; ++received)
        ASSERT_EQ(read(acks[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    // A pause of 3000 microseconds lets the child get into a later import, so the kill tends to
    // land inside one.
    usleep(3000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    int later = 0;
    while (read(acks[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later)) committed = later;
    close(acks[0]);

    for (int file = 0; file < 50; ++file) {
        HKEY key = nullptr;
        LSTATUS status =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\Bulk\\" + std::to_string(file)).c_str(), 0, KEY_READ, &key);
        // A file that was acknowledged must have its key.
        if (file <= committed) {
            ASSERT_EQ(status, ERROR_SUCCESS) << "imported file " << file << " is missing";
        }
        // A file that was never acknowledged may be absent. If its key is present, it must still
        // hold all 400 values, which is checked below.
        if (status != ERROR_SUCCESS) continue;
        DWORD values = 0;
        ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                                   nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(values, static_cast<DWORD>(kValuesPerFile)) << "file " << file << " was applied in part";
        RegCloseKey(key);
    }
}
