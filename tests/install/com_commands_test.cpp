// mfpctl com and mfpctl discovery with the stand-in components.
#include <sys/stat.h>

#include <csignal>

#include <fstream>
#include <iterator>

#include "discovery_fixture.h"
#include "tool_run.h"

namespace installtest {
namespace {

namespace fs = std::filesystem;
using mfptest::RunMfpctl;

constexpr const char *kDiscoveryLibraryText = "{6A1D3C01-4B2E-4F71-9C10-515631446973}";

TEST_F(DiscoveryTest, ComRegisterListAndUnregister)
{
    const std::string library = (SystemDirectory() / "QV1Disc.dll").string();
    EXPECT_EQ(RunMfpctl({"com", "list", "--json"}).output, "{\"classes\": []}\n");
    ASSERT_EQ(RunMfpctl({"com", "register", library}).exitCode, 0);
    mfptest::ToolRun listed = RunMfpctl({"com", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output, std::string(kDiscoveryLibraryText) + "\n  in-process  " + library + "\n");
    ASSERT_EQ(RunMfpctl({"com", "unregister", "{6a1d3c01-4b2e-4f71-9c10-515631446973}"}).exitCode, 0);
    EXPECT_EQ(RunMfpctl({"com", "list", "--json"}).output, "{\"classes\": []}\n");

    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"com", "unregister", kDiscoveryLibraryText}, 1},
        {{"com", "unregister", "6A1D3C01"}, 2},
        {{"com", "register", (root_.Path() / "missing.dll").string()}, 1},
        {{"com", "register", (root_.Path() / "missing-program").string()}, 1},
        {{"com", "frobnicate"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(RunMfpctl(c.args).exitCode, c.exitCode);
    }
}

TEST_F(DiscoveryTest, DiscoveryRegistersThePrintersComponents)
{
    AddPrinter(1);
    mfptest::ToolRun run = RunMfpctl({"discovery", "Office", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "{\"printer\": \"Office\", \"components\": [{\"name\": \"QV1Disc.dll\", \"registered\": "
                          "true}, {\"name\": \"QV1MISvr.exe\", \"registered\": true}, {\"name\": \"qv1mi.dll\", "
                          "\"registered\": true}]}\n");
    EXPECT_EQ(RunMfpctl({"discovery", "Nobody"}).exitCode, 1);
    EXPECT_EQ(RunMfpctl({"discovery"}).exitCode, 2);
}

// A registration program that never ends is waited for as the discovery export waits, then left
// running; the registration fails and says so.
TEST_F(DiscoveryTest, ComRegisterStopsWaitingForAProgramThatNeverEnds)
{
    setenv("MFP_STANDIN_HANG", "QV1MISvr.exe", 1);
    setenv("MFP_REGISTRATION_WAIT_MS", "300", 1);
    const std::string program = (SystemDirectory() / "QV1MISvr").string();
    // The program left running keeps what it inherited open: the output goes to a file, not a pipe.
    const fs::path output = root_.Path() / "register.out";
    mfptest::ToolRun run =
        mfptest::RunCommandLine("timeout 60 " + mfptest::MfpctlCommand() + " com register " +
                                mfptest::ShellQuote(program) + " >" + mfptest::ShellQuote(output.string()) + " 2>&1");
    std::ifstream written(output);
    run.output.assign(std::istreambuf_iterator<char>(written), {});
    unsetenv("MFP_STANDIN_HANG");
    unsetenv("MFP_REGISTRATION_WAIT_MS");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string told = program + " /regserver did not end within 300 ms; it is left running as process ";
    EXPECT_NE(run.output.find(told), std::string::npos) << run.output;
    const std::vector<std::string> record = TakeRecord();
    ASSERT_EQ(record.size(), 2u);
    const std::string hangs = "QV1MISvr.exe hangs as process ";
    ASSERT_EQ(record[1].rfind(hangs, 0), 0u) << record[1];
    const std::string pid = record[1].substr(hangs.size());
    EXPECT_NE(run.output.find(told + pid), std::string::npos) << run.output;
    kill(std::stoi(pid), SIGKILL);
}

// Under umask 000 what mfpctl makes in the root is still the user's alone: the driver directory
// and a copied driver file, the component object model's folders and server sockets, and the
// stand-ins' record.
TEST_F(DiscoveryTest, WhatMfpctlCreatesInTheRootIsTheUsersAlone)
{
    AddPrinter(1);
    const fs::path source = root_.Path() / "incoming" / "PCL.DLL";
    fs::create_directories(source.parent_path());
    std::ofstream(source) << "driver";
    const std::string umask = "umask 000; ";
    mfptest::ToolRun run =
        mfptest::RunCommandLine(umask + mfptest::MfpctlCommand() + " driver add Open --driver-file " +
                                mfptest::ShellQuote(source.string()) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = mfptest::RunCommandLine(umask + mfptest::MfpctlCommand() + " discovery Office 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto mode = [](const fs::path &path) {
        struct stat status {};
        return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    const fs::path drivers = root_.Path() / "Windows" / "System32" / "spool" / "drivers" / "x64" / "3";
    for (const fs::path &directory : {drivers, root_.Path() / ".com", root_.Path() / ".com" / "servers"})
        EXPECT_EQ(mode(directory), 0700u) << directory;
    for (const fs::path &file : {drivers / "PCL.DLL", root_.Path() / "discovery-standins.log"})
        EXPECT_EQ(mode(file), 0600u) << file;
    // The discovery server started for the automation object serves its classes for a while.
    for (const fs::directory_entry &socket : fs::directory_iterator(root_.Path() / ".com" / "servers"))
        EXPECT_EQ(mode(socket.path()), 0600u) << socket.path();
}

}  // namespace
}  // namespace installtest
