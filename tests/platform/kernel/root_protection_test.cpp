// The emulated root is the user's alone: what the platform creates in it is 0700 (directories)
// and 0600 (files) whatever the umask, a symbolic link planted among the named events is never
// followed, and a root other users may write to is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mfpwin.h"
#include "tests/support/temp_root.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;

mode_t Mode(const fs::path &path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Sets the umask for its lifetime.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

TEST(RootProtection, WhatThePlatformCreatesIsTheUsersAlone)
{
    mfptest::TempRoot root;
    ScopedUmask open(0);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, "Protected");
    ASSERT_NE(event, nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Protected", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    for (const char *directory : {".kernel", ".kernel/events"})
        EXPECT_EQ(Mode(root.Path() / directory), 0700u) << directory;
    for (const char *file :
         {".kernel/events/Protected", ".kernel/events/.lock", "registry.db", "registry.db.lock", "registry.db.changes"})
        EXPECT_EQ(Mode(root.Path() / file), 0600u) << file;
    CloseHandle(event);
}

TEST(RootProtection, PlantedSymbolicLinkIsNeverFollowed)
{
    mfptest::TempRoot root;
    HANDLE first = CreateEventA(nullptr, TRUE, FALSE, "First");  // makes the events directory
    ASSERT_NE(first, nullptr);
    const fs::path victim = root.Path() / "victim.txt";
    std::ofstream(victim) << "precious contents";
    fs::create_symlink(victim, root.Path() / ".kernel" / "events" / "Planted");

    SetLastError(0xDEAD);
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "Planted"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(OpenEventA(SYNCHRONIZE, FALSE, "Planted"), nullptr);
    EXPECT_EQ(fs::file_size(victim), std::string("precious contents").size());
    CloseHandle(first);
}

TEST(RootProtection, RootOthersMayWriteToIsRefused)
{
    mfptest::TempRoot root;
    ASSERT_EQ(chmod(root.Path().c_str(), 0777), 0);
    char message[256] = "x";
    SetLastError(0xDEAD);
    EXPECT_FALSE(MfpCheckRootA(message, sizeof message));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_NE(std::string(message).find("may be written by other users"), std::string::npos) << message;

    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    SetLastError(0xDEAD);
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "Refused"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const auto run = mfptest::RunMfpctl({"printer", "list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("may be written by other users; refusing to use it"), std::string::npos) << run.output;

    ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
    EXPECT_TRUE(MfpCheckRootA(nullptr, 0));
}

}  // namespace
