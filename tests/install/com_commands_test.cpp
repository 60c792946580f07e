// mfpctl com and mfpctl discovery with the stand-in components.
#include "discovery_fixture.h"
#include "tool_run.h"

namespace installtest {
namespace {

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

}  // namespace
}  // namespace installtest
