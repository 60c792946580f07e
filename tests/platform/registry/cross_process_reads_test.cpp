// Reads served from memory against writes made by another process: two processes take turns
// writing and reading one store, and each read must show the other's last write at once, and
// the reader's own last write right after it made it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "registry_fixture.h"

namespace {

constexpr int kTurns = 150;
constexpr const char *kKey = "SOFTWARE\\Turns";

// One end of a pair of pipes: waits for the other process's turn number and hands one back.
class Baton {
public:
    Baton(int readFd, int writeFd) : in_(readFd), out_(writeFd) {}
    bool Pass(int turn) { return write(out_, &turn, sizeof turn) == sizeof turn; }
    int Await()
    {
        int turn = -1;
        return read(in_, &turn, sizeof turn) == sizeof turn ? turn : -1;
    }

private:
    int in_;
    int out_;
};

// The value as the libraries read it: open the key, query, close. "<missing>" when the key or
// the value is not there, "<error N>" on any other failure.
std::string ReadTurn(const char *name)
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key);
    if (status == ERROR_FILE_NOT_FOUND) return "<missing>";
    if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
    char data[64] = {};
    DWORD size = sizeof data - 1;
    status = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE *>(data), &size);
    RegCloseKey(key);
    if (status == ERROR_FILE_NOT_FOUND) return "<missing>";
    if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
    return data;
}

bool WriteTurn(const char *name, int turn)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::string text = std::to_string(turn);
    const bool ok = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                                   static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// What a process expects to read at the start of a turn, from the changes the other process
// made in its last turn. Every third turn removes the whole key, every fifth only the value, so
// that "gone" answers must be seen afresh as well as new values.
std::string Expected(int turn)
{
    if (turn % 3 == 0) return "<missing>";
    if (turn % 5 == 0) return "<missing>";
    return std::to_string(turn);
}

// One turn: check the other process's change, then make this turn's change and check it is
// read back at once. Returns a description of the first stale read, or empty.
std::string PlayTurn(int turn)
{
    if (turn > 0) {
        const std::string seen = ReadTurn("Turn");
        if (seen != Expected(turn - 1))
            return "turn " + std::to_string(turn) + ": read " + seen + ", expected " + Expected(turn - 1);
    }
    // Reading before the change fills this process's cache with what is about to be replaced.
    (void)ReadTurn("Turn");
    if (!WriteTurn("Turn", turn)) return "turn " + std::to_string(turn) + ": write failed";
    if (turn % 3 == 0) {
        if (RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey) != ERROR_SUCCESS) return "delete of the key failed";
    } else if (turn % 5 == 0) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS ||
            RegDeleteValueA(key, "Turn") != ERROR_SUCCESS)
            return "delete of the value failed";
        RegCloseKey(key);
    }
    const std::string own = ReadTurn("Turn");
    if (own != Expected(turn)) return "turn " + std::to_string(turn) + ": own write read back as " + own;
    return {};
}

}  // namespace

using CrossProcessReadsTest = RegistryTest;

TEST_F(CrossProcessReadsTest, TwoProcessesTakingTurnsNeverReadAStaleValue)
{
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    // Both processes have read the store before the first turn, so both start with a warm cache.
    EXPECT_EQ(ReadTurn("Turn"), "<missing>");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Each process keeps only its own ends, so either one sees the other stop.
        close(toChild[1]);
        close(toParent[0]);
        Baton baton(toChild[0], toParent[1]);
        (void)ReadTurn("Turn");
        for (int turn = baton.Await(); turn >= 0 && turn < kTurns; turn = baton.Await()) {
            const std::string fault = PlayTurn(turn);
            if (!fault.empty()) {
                std::fprintf(stderr, "child %s\n", fault.c_str());
                _exit(1);
            }
            if (!baton.Pass(turn + 1)) _exit(2);
        }
        _exit(0);
    }
    close(toChild[0]);
    close(toParent[1]);
    Baton baton(toParent[0], toChild[1]);
    std::string fault;
    for (int turn = 0; turn < kTurns && fault.empty(); turn += 2) {
        fault = PlayTurn(turn);
        if (!fault.empty() || !baton.Pass(turn + 1)) break;
        if (baton.Await() != turn + 2) {
            fault = "the other process stopped after turn " + std::to_string(turn + 1);
            break;
        }
    }
    close(toChild[1]);  // ends the child's loop however this one ended
    close(toParent[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process saw a stale value";
}

TEST_F(CrossProcessReadsTest, AnOpenHandleSeesTheOtherProcessDeleteItsKey)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, kKey);
    SetString(key, "Turn", "1");
    EXPECT_EQ(GetString(key, "Turn"), "1");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey) == ERROR_SUCCESS ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The value was read (and kept) a moment ago; the key is gone now, and the handle says so.
    EXPECT_EQ(GetString(key, "Missing"), "<error " + std::to_string(ERROR_KEY_DELETED) + ">");
    EXPECT_EQ(GetString(key, "Turn"), "<error " + std::to_string(ERROR_KEY_DELETED) + ">");
    RegCloseKey(key);
}

TEST_F(CrossProcessReadsTest, AWriterDyingBeforeItsCommitLeavesNoStaleValueBehind)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, kKey);
    SetString(key, "Turn", "old");
    EXPECT_EQ(GetString(key, "Turn"), "old");
    // A writer publishes its change number just before it commits; this one died in between.
    const int counter = open((root_.Path() / "registry.db.changes").c_str(), O_RDWR);
    ASSERT_GE(counter, 0);
    int64_t published = 0;
    ASSERT_EQ(pread(counter, &published, sizeof published, 0), static_cast<ssize_t>(sizeof published));
    ++published;
    ASSERT_EQ(pwrite(counter, &published, sizeof published, 0), static_cast<ssize_t>(sizeof published));
    close(counter);
    EXPECT_EQ(GetString(key, "Turn"), "old");
    // The next writer commits the number the dead one published; the old value must not pass
    // for the new state.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(WriteTurn("Turn", 7) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(GetString(key, "Turn"), "7");
    EXPECT_EQ(ReadTurn("Turn"), "7");
    RegCloseKey(key);
}
