// The store's files between processes: each tool call is a process of its own, so what one
// process leaves on disk is what the next one starts from.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "registry_fixture.h"

namespace {

constexpr int kValues = 300;
constexpr const char *kKey = "SOFTWARE\\Leftovers";

bool WriteValues()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = true;
    const std::string text(100, 'x');
    for (int i = 0; i < kValues && ok; ++i)
        ok = RegSetValueExA(key, ("Value" + std::to_string(i)).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE *>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

using RegistryStoreFilesTest = RegistryTest;

// A log left full would be read whole by the next process to rebuild its index and copied into
// the store again when that process ends, on every call of every tool.
TEST_F(RegistryStoreFilesTest, AProcessThatWroteLeavesAnEmptyLogAndEveryValueInTheStore)
{
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The store connection belongs to the thread and closes when the thread ends.
        bool ok = false;
        std::thread([&ok] { ok = WriteValues(); }).join();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    struct stat log {};
    ASSERT_EQ(stat((root_.Path() / "registry.db-wal").c_str(), &log), 0);
    EXPECT_EQ(log.st_size, 0);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, static_cast<DWORD>(kValues));
    EXPECT_EQ(GetString(key, "Value299"), std::string(100, 'x'));
    RegCloseKey(key);
}

}  // namespace
