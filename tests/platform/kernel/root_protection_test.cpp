// The emulated root is the user's alone: what the platform creates in it is 0700 (directories)
// and 0600 (files) whatever the umask, a symbolic link planted among the named events (or in
// place of their directory) is never followed, an event file of another kind is refused, and a
// root other users may write to is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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
    const fs::path incoming = root.Path() / "incoming";  // the test's own, made before the umask
    fs::create_directories(incoming);
    std::ofstream(incoming / "QV1Disc.dll") << "component";
    ASSERT_EQ(chmod((incoming / "QV1Disc.dll").c_str(), 0644), 0);
    ScopedUmask anyoneMay(0);

    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, "Protected");
    ASSERT_NE(event, nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Protected", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    char system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
    std::string name = "Protected", driverFile = "UNIDRV.DLL";
    std::string dependents = (incoming / "QV1Disc.dll").string() + std::string(2, '\0');
    DRIVER_INFO_3A info{};
    info.cVersion = 3;
    info.pName = name.data();
    info.pDriverPath = driverFile.data();
    info.pDependentFiles = dependents.data();
    ASSERT_TRUE(AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) << GetLastError();
    ASSERT_TRUE(CopyFileA((incoming / "QV1Disc.dll").c_str(), (std::string(system) + "/QV1Disc.dll").c_str(), TRUE));

    for (const char *directory : {".kernel", ".kernel/events", "Windows", "Windows/System32", "Windows/System32/spool",
                                  "Windows/System32/spool/drivers/x64/3"})
        EXPECT_EQ(Mode(root.Path() / directory), 0700u) << directory;
    for (const char *file :
         {".kernel/events/Protected", ".kernel/events/.lock", "registry.db", "registry.db.lock", "registry.db.changes",
          "Windows/System32/spool/drivers/x64/3/QV1Disc.dll", "Windows/System32/QV1Disc.dll"})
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

// A symbolic link in place of the events directory (or of its parent) is not followed: nothing
// is created, locked or removed where it points.
TEST(RootProtection, EventsDirectoryThatIsASymbolicLinkIsRefused)
{
    for (const char *linked : {".kernel", ".kernel/events"}) {
        SCOPED_TRACE(linked);
        mfptest::TempRoot root;
        const fs::path elsewhere = root.Path() / "elsewhere";
        fs::create_directories(elsewhere);
        fs::create_directories((root.Path() / linked).parent_path());
        fs::create_symlink(elsewhere, root.Path() / linked);

        SetLastError(0xDEAD);
        EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "Diverted"), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(OpenEventA(SYNCHRONIZE, FALSE, "Diverted"), nullptr);
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
}

// An event file that another process holds open but that cannot hold an event's state (too
// short, another magic) is refused as a wrong file: neither the platform nor the job monitor
// maps past its end.
TEST(RootProtection, EventFileOfAnotherKindIsRefused)
{
    const struct {
        const char *what;
        std::string contents;
    } cases[] = {{"empty", ""}, {"three bytes", "EVN"}, {"another magic", std::string(12, 'x')}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mfptest::TempRoot root;
        HANDLE first = CreateEventA(nullptr, TRUE, FALSE, "First");  // makes the events directory
        ASSERT_NE(first, nullptr);
        const fs::path file = root.Path() / ".kernel" / "events" / "KVJOBWATCH_MONITOR_DOCUMENT";
        std::ofstream(file, std::ios::binary) << c.contents;
        const int held = open(file.c_str(), O_RDONLY);  // as another process holding the name
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_SH), 0);

        SetLastError(0xDEAD);
        EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "KVJOBWATCH_MONITOR_DOCUMENT"), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(OpenEventA(SYNCHRONIZE, FALSE, "KVJOBWATCH_MONITOR_DOCUMENT"), nullptr);
        const auto monitor = mfptest::RunCommandLine(
            mfptest::ShellQuote((mfptest::BuildDir() / "bin" / "jobwatch").string()) + " watch --timeout 0 2>&1");
        EXPECT_EQ(monitor.exitCode, 1) << monitor.output;
        EXPECT_NE(monitor.output.find("cannot create the event"), std::string::npos) << monitor.output;
        EXPECT_EQ(fs::file_size(file), c.contents.size());
        close(held);
        CloseHandle(first);
    }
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
