/*
 * Checks the Windows-style file-system calls against a temporary root made by mfptest::TempRoot.
 * Covered are the system and Windows directories under that root, GetShortPathNameA handing
 * existing paths back unchanged, the current directory, file lookups that accept backslashes and
 * any letter case, CopyFileA and GetEnvironmentVariableA. Several of these calls share one size
 * protocol. A buffer that is too small is left untouched, and the call returns the size needed
 * including the terminator. A call that fits returns the length without it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "mfpwin.h"
#include "tests/support/temp_root.h"

namespace {

using DirectoryCall = UINT (*)(LPSTR, UINT);

// One parameter set: a name for the generated test, the directory call, and the path below the
// root it must return.
struct DirectoryCase {
    const char *name;
    DirectoryCall call;
    const char *below;
};

class WindowsDirectories : public testing::TestWithParam<DirectoryCase> {};

TEST_P(WindowsDirectories, LieInTheRootAndFollowTheRequiredSizeProtocol)
{
    const DirectoryCase &c = GetParam();
    mfptest::TempRoot root;
    const std::string expected = (root.Path() / c.below).string();

    // A null buffer with size 0 asks only for the size, for example 29 for a 28-character path.
    // This first call is also expected to create the directory.
    UINT needed = c.call(nullptr, 0);
    EXPECT_EQ(needed, expected.size() + 1) << "size needed counts the terminator";
    EXPECT_TRUE(std::filesystem::is_directory(expected)) << "created when missing";

    std::string buffer(needed, '#');
    EXPECT_EQ(c.call(buffer.data(), needed), expected.size()) << "length without the terminator";
    EXPECT_STREQ(buffer.c_str(), expected.c_str());

    // A buffer one byte short, with no room for the terminator, already counts as too small.
    std::string tooShort(needed - 1, '#');
    EXPECT_EQ(c.call(tooShort.data(), needed - 1), needed);
    EXPECT_EQ(tooShort, std::string(needed - 1, '#')) << "a short buffer is left alone";
}

INSTANTIATE_TEST_SUITE_P(Directories, WindowsDirectories,
                         testing::Values(DirectoryCase{"System", GetSystemDirectoryA, "Windows/System32"},
                                         DirectoryCase{"Windows", GetWindowsDirectoryA, "Windows"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ShortPathNames, ExistingPathsAreTheirOwnShortForm)
{
    mfptest::TempRoot root;
    // Spaces and long components make a path that a real short form would change. Here it must
    // come back exactly as given.
    std::filesystem::path file = root.Path() / "Program Files" / "Long Folder Name" / "driver file.dll";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    const std::string path = file.string();

    struct Case {
        std::string input;
        DWORD size;
        DWORD result;
        DWORD error;
        const char *output;  // expected buffer text, or null when not written
    };
    // The same file, named with backslashes and different letter case. The result keeps the
    // input's spelling, not the spelling on disk.
    const std::string backslashed = root.Path().string() + "\\PROGRAM FILES\\long folder name\\Driver File.dll";
    // A size equal to the path length leaves no room for the terminator, so it acts like size 0:
    // nothing is written and the call returns the path length + 1. A missing file or an empty name
    // gives 0 with ERROR_FILE_NOT_FOUND.
    const Case cases[] = {
        {path, MAX_PATH, static_cast<DWORD>(path.size()), 0, path.c_str()},
        {backslashed, MAX_PATH, static_cast<DWORD>(backslashed.size()), 0, backslashed.c_str()},
        {path, static_cast<DWORD>(path.size()), static_cast<DWORD>(path.size() + 1), 0, nullptr},
        {path, 0, static_cast<DWORD>(path.size() + 1), 0, nullptr},
        {path + ".missing", MAX_PATH, 0, ERROR_FILE_NOT_FOUND, nullptr},
        {"", MAX_PATH, 0, ERROR_FILE_NOT_FOUND, nullptr},
    };
    for (const Case &c : cases) {
        // The extra last byte stays '\0', so the buffer can be printed as a string even when the
        // call wrote nothing.
        char buffer[MAX_PATH + 1];
        std::memset(buffer, '#', sizeof buffer);
        buffer[MAX_PATH] = '\0';
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetShortPathNameA(c.input.c_str(), buffer, c.size), c.result) << c.input << " size " << c.size;
        if (c.error) {
            EXPECT_EQ(GetLastError(), c.error) << c.input;
        }
        if (c.output) {
            EXPECT_STREQ(buffer, c.output);
        } else {
            EXPECT_EQ(buffer[0], '#') << "buffer untouched";
        }
    }
}

TEST(ShortPathNames, PathsLongerThanTheBufferAskForMore)
{
    mfptest::TempRoot root;
    std::filesystem::path deep = root.Path();
    while (deep.string().size() <= MAX_PATH) deep /= std::string(40, 'd');
    // The loop above adds 40-character components until the path is longer than MAX_PATH, so the
    // only possible answer is a request for a larger buffer.
    std::filesystem::create_directories(deep);
    char buffer[MAX_PATH];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetShortPathNameA(deep.c_str(), buffer, MAX_PATH), deep.string().size() + 1);
    EXPECT_GT(deep.string().size() + 1, static_cast<size_t>(MAX_PATH));
    EXPECT_EQ(buffer[0], '#');
}

TEST(ShortPathNames, SameBufferForBothAndNullInput)
{
    mfptest::TempRoot root;
    char buffer[MAX_PATH];
    std::snprintf(buffer, sizeof buffer, "%s", root.Path().c_str());
    // Input and output share one buffer. The result fits, so the call returns the length without
    // the terminator.
    EXPECT_EQ(GetShortPathNameA(buffer, buffer, sizeof buffer), root.Path().string().size());
    EXPECT_STREQ(buffer, root.Path().c_str());
    SetLastError(0xDEAD);
    EXPECT_EQ(GetShortPathNameA(nullptr, buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Files, CurrentDirectoryAttributesAndCopies)
{
    mfptest::TempRoot root;
    char system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
    // Puts a file in the system directory so the relative lookups below have something to find.
    std::ofstream(std::string(system) + "/MSVCP60_.DLL") << "runtime";

    char previous[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(sizeof previous, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA((root.Path().string() + "\\windows\\SYSTEM32").c_str()))
        << "case and separators as on Windows";
    char current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(sizeof current, current), 0u);
    EXPECT_EQ(std::filesystem::path(current), std::filesystem::path(system));

    // Resolved against the new current directory, in different letter case.
    EXPECT_EQ(GetFileAttributesA("msvcp60_.dll"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(system), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    SetLastError(0xDEAD);
    EXPECT_EQ(GetFileAttributesA("MSVCP60.DLL"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    ASSERT_TRUE(CopyFileA("MSVCP60_.DLL", "MSVCP60.DLL", TRUE));
    std::ifstream copy("MSVCP60.DLL");
    std::string content;
    copy >> content;
    EXPECT_EQ(content, "runtime");
    SetLastError(0xDEAD);
    // The target differs from the copy just made only in letter case, so it counts as existing and
    // TRUE refuses it.
    EXPECT_FALSE(CopyFileA("MSVCP60_.DLL", "msvcp60.dll", TRUE)) << "an existing target is kept";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // Source and target are the same file apart from case, and this fails even with FALSE.
    EXPECT_FALSE(CopyFileA("MSVCP60_.DLL", "msvcp60_.dll", FALSE)) << "never onto itself";
    SetLastError(0xDEAD);
    EXPECT_FALSE(CopyFileA("missing.dll", "other.dll", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    EXPECT_FALSE(SetCurrentDirectoryA("no such directory"));
    // Restores the process's earlier directory so later tests resolve relative names as before.
    ASSERT_TRUE(SetCurrentDirectoryA(previous));
}

TEST(Files, EnvironmentVariablesFollowTheRequiredSizeProtocol)
{
    setenv("MFP_TEST_VARIABLE", "cmd.exe", 1);
    char buffer[16];
    // Size 3 is too small for "cmd.exe", so the call returns the 8 bytes needed, terminator
    // included. With enough room it returns 7, the length alone.
    EXPECT_EQ(GetEnvironmentVariableA("MFP_TEST_VARIABLE", buffer, 3), 8u);
    EXPECT_EQ(GetEnvironmentVariableA("MFP_TEST_VARIABLE", buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "cmd.exe");
    unsetenv("MFP_TEST_VARIABLE");
    SetLastError(0xDEAD);
    EXPECT_EQ(GetEnvironmentVariableA("MFP_TEST_VARIABLE", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
}

}  // namespace
