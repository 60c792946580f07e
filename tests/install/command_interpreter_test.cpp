// The command interpreter stand-in's "ren" never leaves the emulated root: ".." at the root stays
// at the root, as on Windows, and a symbolic link out of the root is not followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_root.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandInterpreter, RenameStaysInsideTheRoot)
{
    mfptest::TempRoot work;  // the interpreter's root is a folder of it, so "outside" is still the test's
    const fs::path root = work.Path() / "root";
    fs::create_directories(root / "Windows");
    std::ofstream(work.Path() / "outside.txt") << "outside";
    fs::create_directory_symlink(work.Path(), root / "link");
    auto ren = [&](const std::string &source) {
        return mfptest::RunCommandLine("MFP_ROOT=" + mfptest::ShellQuote(root.string()) + " " +
                                       mfptest::ShellQuote((mfptest::BuildDir() / "bin" / "cmd").string()) +
                                       " /c ren " + mfptest::ShellQuote(source) + " renamed.txt")
            .exitCode;
    };

    for (const char *source : {"..\\outside.txt", "\\..\\..\\outside.txt", "C:..\\outside.txt",
                               "Windows\\..\\..\\outside.txt", "./../outside.txt", "link\\outside.txt"}) {
        EXPECT_EQ(ren(source), 1) << source;
        EXPECT_TRUE(fs::exists(work.Path() / "outside.txt")) << source;
        EXPECT_FALSE(fs::exists(work.Path() / "renamed.txt")) << source;
    }

    // ".." at the root names the root itself.
    std::ofstream(root / "inside.txt") << "inside";
    EXPECT_EQ(ren("..\\Windows\\..\\..\\inside.txt"), 0);
    EXPECT_TRUE(fs::exists(root / "renamed.txt"));
    EXPECT_FALSE(fs::exists(root / "inside.txt"));
}

}  // namespace
