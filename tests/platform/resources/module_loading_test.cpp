// Loading libraries by name: handles, attach and detach, entry points, file names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "mfpwin.h"
#include "resource_test_support.h"

using platformtest::FailingInitFixturePath;
using platformtest::ResourceFixturePath;

namespace {

// Casts the address from GetProcAddress to the function type the caller names. A null result stays
// null for the ASSERT_NE checks.
template <typename Function> Function Export(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(GetProcAddress(module, name));
}

TEST(LoadLibrary, AttachesOnceAndDetachesOnLastFree)
{
    HMODULE first = LoadLibraryA(ResourceFixturePath().c_str());
    ASSERT_NE(first, nullptr) << GetLastError();
    // FixtureAttachCount reports how many times the fixture's attach step has run.
    auto attachCount = Export<int (*)()>(first, "FixtureAttachCount");
    ASSERT_NE(attachCount, nullptr);
    EXPECT_EQ(attachCount(), 1);

    HMODULE second = LoadLibraryA(ResourceFixturePath().c_str());
    // Loading the same path again returns the existing handle and does not attach a second time.
    EXPECT_EQ(second, first);
    EXPECT_EQ(attachCount(), 1);

    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(attachCount(), 1) << "one reference is left";
    EXPECT_NE(GetModuleHandleA("libmfp_resource_fixture.so"), nullptr);
    EXPECT_TRUE(FreeLibrary(first));
    // The sentinel shows that GetModuleHandleA itself sets ERROR_MOD_NOT_FOUND once the last
    // reference is gone.
    SetLastError(0xDEAD);
    EXPECT_EQ(GetModuleHandleA("libmfp_resource_fixture.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(LoadLibrary, RefusesLibraryWhoseInitialisationFails)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(FailingInitFixturePath().c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(GetModuleHandleA("libmfp_failing_init_fixture.so"), nullptr) << "the refused library is unloaded";
}

TEST(LoadLibrary, ReportsMissingAndMalformedFiles)
{
    mfptest::TempRoot root;
    std::string notALibrary = (root.Path() / "not_a_library.so").string();
    FILE *file = std::fopen(notALibrary.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("plain text", file);
    std::fclose(file);

    struct Case {
        std::string name;
        DWORD error;
    } cases[] = {
        {(root.Path() / "missing.so").string(), ERROR_MOD_NOT_FOUND},
        {"libno_such_library_anywhere.so", ERROR_MOD_NOT_FOUND},
        {notALibrary, ERROR_BAD_EXE_FORMAT},
        {platformtest::FixturePath("libmfp_unresolved_symbol_fixture.so"), ERROR_PROC_NOT_FOUND},
        {"", ERROR_INVALID_PARAMETER},
    };
    // Each name fails with its own error: a missing path or bare name, a plain-text file, a
    // library with an unresolved symbol, and an empty name.
    for (const Case &c : cases) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(c.name.c_str()), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

// Runs the call in a child process that is stopped after ten seconds: a call that blocks or kills
// its process fails the case instead of the whole test program. The child's exit status is the
// call's result.
int InChild(const std::function<int()> &call)
{
    // The child gets its own copy of the test's memory, so the call sees the captured case data
    // and nothing it changes reaches the parent.
    const pid_t child = fork();
    if (child == 0) {
        // After ten seconds SIGALRM arrives, and its default action ends a blocked child.
        alarm(10);
        // _exit skips the atexit handlers and stdio flushing that the child inherited from the
        // test program.
        _exit(call());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit returns the child's status, and a death by signal returns 128 plus the signal
    // number, so neither can be read as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the loader cannot take without blocking or dying is refused before it gets it: a FIFO, a
// directory, a library cut short (its segments, or its program headers, past the end).
TEST(LoadLibrary, RefusesWhatTheLoaderCannotMap)
{
    mfptest::TempRoot root;
    const std::filesystem::path fifo = root.Path() / "fifo.so";
    // A named pipe: opening it for reading blocks until a writer appears.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path directory = root.Path() / "directory.so";
    std::filesystem::create_directories(directory);
    std::ifstream whole(ResourceFixturePath(), std::ios::binary);
    // The whole fixture library is read first, so each cut copy keeps its real headers.
    const std::string library((std::istreambuf_iterator<char>(whole)), {});
    auto cut = [&](const char *name, size_t size) {
        const std::filesystem::path path = root.Path() / name;
        // Writes only the first size bytes of the library.
        std::ofstream(path, std::ios::binary) << library.substr(0, size);
        return path;
    };
    const struct {
        std::filesystem::path path;
        DWORD loadError;
        DWORD versionError;
    } cases[] = {
        {fifo, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {directory, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {cut("half.so", library.size() / 2), ERROR_BAD_EXE_FORMAT, ERROR_RESOURCE_DATA_NOT_FOUND},
        {cut("headers.so", 100), ERROR_BAD_EXE_FORMAT, ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    // Each path is checked twice. Loading must report loadError, and reading version info must
    // report versionError, which differs for truncated files.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(InChild([&] {
                      SetLastError(0);
                      // 1 means the load succeeded when it should not have, and 2 means the wrong
                      // error code. Only 0 passes.
                      if (LoadLibraryA(c.path.c_str()) != nullptr) return 1;
                      return GetLastError() == c.loadError ? 0 : 2;
                  }),
                  0);
        EXPECT_EQ(InChild([&] {
                      SetLastError(0);
                      if (GetFileVersionInfoSizeA(c.path.c_str(), nullptr) != 0) return 1;
                      return GetLastError() == c.versionError ? 0 : 2;
                  }),
                  0);
    }
}

TEST(GetProcAddress, FindsOnlyTheModulesOwnExports)
{
    HMODULE module = LoadLibraryA(ResourceFixturePath().c_str());
    ASSERT_NE(module, nullptr);
    // FixtureOwnModule is exported by the fixture itself.
    EXPECT_NE(GetProcAddress(module, "FixtureOwnModule"), nullptr);
    // Defined by libmfpwin, which the fixture depends on: not the fixture's export.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "LoadStringA"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    // The value 1 as a pointer is an ordinal, and lookup refuses it.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr) << "ordinals are not exported";
    FreeLibrary(module);
}

TEST(ModuleHandle, IsTheSameFromEveryRoad)
{
    HMODULE module = LoadLibraryA(ResourceFixturePath().c_str());
    ASSERT_NE(module, nullptr);
    auto ownModule = Export<HMODULE (*)()>(module, "FixtureOwnModule");
    ASSERT_NE(ownModule, nullptr);
    EXPECT_EQ(ownModule(), module) << "the library finds its own handle";
    // MfpModuleFromAddress maps an address inside a loaded library's code back to that library's
    // handle.
    EXPECT_EQ(MfpModuleFromAddress(reinterpret_cast<const void *>(ownModule)), module);
    EXPECT_EQ(GetModuleHandleA("LIBMFP_RESOURCE_FIXTURE.SO"), module) << "names compare without case";
    // A name without the .so suffix and the full path both find the same handle.
    EXPECT_EQ(GetModuleHandleA("libmfp_resource_fixture"), module);
    EXPECT_EQ(GetModuleHandleA(ResourceFixturePath().c_str()), module);
    EXPECT_EQ(GetModuleHandleA(nullptr), MfpCurrentModule()) << "NULL names the main program";
    EXPECT_NE(GetModuleHandleA(nullptr), module);
    FreeLibrary(module);
}

TEST(GetModuleFileName, ReturnsPathAndCutsToBuffer)
{
    HMODULE module = LoadLibraryA(ResourceFixturePath().c_str());
    ASSERT_NE(module, nullptr);
    std::string expected = ResourceFixturePath();
    char path[MAX_PATH];
    // On success the result is the path length without the terminating zero.
    EXPECT_EQ(GetModuleFileNameA(module, path, sizeof path), expected.size());
    EXPECT_EQ(std::string(path), expected);

    char small[8];
    std::memset(small, 'x', sizeof small);
    SetLastError(0);
    // When the path does not fit, the result equals the buffer size, 8. The error is
    // ERROR_INSUFFICIENT_BUFFER, and the buffer holds the first 7 characters plus a zero.
    EXPECT_EQ(GetModuleFileNameA(module, small, sizeof small), sizeof small);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), expected.substr(0, sizeof small - 1));

    // A null module gives the path of the running test program.
    EXPECT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
    EXPECT_NE(std::strstr(path, "platform_resources_tests"), nullptr);
    FreeLibrary(module);
}

TEST(FreeLibrary, RejectsWhatIsNoModule)
{
    int local = 0;
    SetLastError(0);
    // A stack address is not a module handle, so it is refused with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&local)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(FreeLibrary(GetModuleHandleA(nullptr))) << "the main program stays loaded";
}

}  // namespace
