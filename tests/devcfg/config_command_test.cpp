// mfpctl config as a script calls it: the record by field name, as JSON and as bytes, and a
// device that does not answer told as "unknown" with exit code 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_fixture.h"
#include "devsim_fixture.h"
#include "tool_run.h"

namespace devcfgtest {
namespace {

using mfptest::RunMfpctl;

// Runs the config command in text, JSON and raw hex form against the FullDevice profile.
TEST_F(ConfigTest, ConfigCommandPrintsTheRecord)
{
    mfptest::DevSim device(FullDevice().Text());
    mfptest::ToolRun run = RunMfpctl({"config", "Office", "--model", "15"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Text output pads each field name to 20 columns: "printerName" has 11 characters and 9
    // spaces, so every value starts in column 21.
    for (const char *line : {"printerName         Office\n", "subModelCode        37\n", "outputOption        3\n",
                             "paperSizeKind16     16\n", "securityFlags       13\n", "reachable           1\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
    // Reserved fields of the record are never printed.
    EXPECT_EQ(run.output.find("reserved"), std::string::npos);

    run = RunMfpctl({"config", "Office", "--model", "15", "--json", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Fixes the JSON key order: result, error and then the record, whose first keys are
    // printerName and subModelCode.
    EXPECT_NE(run.output.find("\"result\": 1, \"error\": null, \"record\": {\"printerName\": \"Office\", "
                              "\"subModelCode\": 37,"),
              std::string::npos)
        << run.output;
    // The record object closes with reachable, followed by an empty messages list.
    EXPECT_NE(run.output.find("\"reachable\": 1}, \"messages\": []}"), std::string::npos) << run.output;

    run = RunMfpctl({"config", "Office", "--model", "15", "--raw"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Line 0x290 holds bytes 656..671: the flags, the security byte 0x0d and reachable 1.
    EXPECT_NE(run.output.find("0290  00 00 00 00 01 00 00 00 00 00 00 00 0d 01 00 00\n02a0  00\n"), std::string::npos)
        << run.output;
}

TEST_F(ConfigTest, ConfigCommandUnknownWhenTheDeviceIsSilent)
{
    // The profile has no probe object, so the device gives no answer to the command.
    mfptest::DevSim device(Profile().Text());
    mfptest::ToolRun run = RunMfpctl({"config", "Office", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("configuration unknown (device did not answer: "), std::string::npos) << run.output;
    run = RunMfpctl({"config", "Office", "--json", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1);
    // Without --model nothing names a model, so both model and result are null and the error
    // string explains why.
    EXPECT_NE(run.output.find("\"model\": null, \"result\": null, \"error\": \"device did not answer: "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"record\": null"), std::string::npos) << run.output;
    run = RunMfpctl({"config", "Office", "--model", "15", "--json", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1);
    // With --model given, the call is made and reports result 0 along with an error string.
    EXPECT_NE(run.output.find("\"result\": 0, \"error\": \""), std::string::npos) << run.output;
}

// Without --model the model code comes from the model table: the device's model name
// "VARNAK Lumora 5040 MFP" is a row of model code 15, so the record is the one --model 15 gives.
TEST_F(ConfigTest, ConfigCommandFindsTheModelCodeInTheModelTable)
{
    mfptest::DevSim device(FullDevice().Text());
    const mfptest::ToolRun found = RunMfpctl({"config", "Office", "--json", "--no-dialog"});
    const mfptest::ToolRun forced = RunMfpctl({"config", "Office", "--model", "15", "--json", "--no-dialog"});
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_NE(found.output.find("\"modelName\": \"VARNAK Lumora 5040 MFP\", \"model\": 15, \"result\": 1"),
              std::string::npos)
        << found.output;
    // Takes everything from the record key onward, so the messages that follow must match too.
    const auto record = [](const std::string &output) { return output.substr(output.find("\"record\"")); };
    EXPECT_EQ(record(found.output), record(forced.output));

    const mfptest::ToolRun text = RunMfpctl({"config", "Office", "--no-dialog"});
    EXPECT_EQ(text.exitCode, 0) << text.output;
    // rfind with position 0 is a starts-with test. The first line names the code found and the
    // table text that matched, and the record follows directly.
    EXPECT_EQ(text.output.rfind("model code 15 (model name \"VARNAK Lumora 5040 MFP\" matches \"VARNAK Lumora "
                                "5040\")\nprinterName         Office\n",
                                0),
              0u)
        << text.output;
    EXPECT_NE(text.output.find("subModelCode        37\n"), std::string::npos) << text.output;
}

TEST_F(ConfigTest, ConfigCommandSaysWhenNoModelCodeMatches)
{
    // The model name object answers "ACME Copier 9", which no row of the model table matches.
    mfptest::DevSim device(FullDevice().Text("2.4.1.3.1.1", "ACME Copier 9").Text());
    mfptest::ToolRun run = RunMfpctl({"config", "Office", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1);
    // The whole output is compared, so exactly this one line may be printed.
    EXPECT_EQ(run.output, "configuration unknown (no model code of the model table matches the model name \"ACME "
                          "Copier 9\"; give one with --model)\n");
    run = RunMfpctl({"config", "Office", "--json", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("\"modelName\": \"ACME Copier 9\", \"model\": null, \"result\": null"), std::string::npos)
        << run.output;
    run = RunMfpctl({"config", "Office", "--model", "15", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Forcing code 15 still works, and subModelCode comes out 35 instead of 37, so the model name
    // answer still feeds into the record.
    EXPECT_NE(run.output.find("subModelCode        35\n"), std::string::npos) << run.output;
}

// A device that answers the probe and nothing else: its fields are unknown, not the zeros of the
// record mfpctl passed, and the command fails; the fields mfpctl knows itself are shown.
TEST_F(ConfigTest, ConfigCommandUnknownFieldsWhenOnlyTheProbeIsAnswered)
{
    // Only the probe object is served.
    mfptest::DevSim device(Profile().Probe().Text());
    mfptest::ToolRun run = RunMfpctl({"config", "Office", "--model", "15", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Fields the device would supply read "unknown", while printerName, modelCode and reachable,
    // which mfpctl knows itself, are still shown.
    for (const char *line : {"device values unknown (device did not answer: the object is missing; only the probe "
                             "was)\n",
                             "printerName         Office\n", "subModelCode        unknown\n",
                             "paperSizeKind3      unknown\n", "modelCode           15\n", "reachable           1\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;

    run = RunMfpctl({"config", "Office", "--model", "15", "--json", "--no-dialog"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // result 1 with an error string: the call ran but the device objects were missing, and their
    // fields come out as JSON null.
    EXPECT_NE(run.output.find("\"result\": 1, \"error\": \"the object is missing\", \"record\": {\"printerName\": "
                              "\"Office\", \"subModelCode\": null,"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"modelCode\": 15, \"object46Value\": null,"), std::string::npos) << run.output;
}

TEST(ConfigCommand, WrongUsage)
{
    // In order: no printer, two printers, a non-numeric model, --json together with --raw, and an
    // unknown option. Each must exit 2 and print the usage line.
    for (const auto &args : std::vector<std::vector<std::string>>{{"config"},
                                                                  {"config", "A", "B"},
                                                                  {"config", "A", "--model", "x"},
                                                                  {"config", "A", "--json", "--raw"},
                                                                  {"config", "--bogus"}}) {
        const mfptest::ToolRun run = RunMfpctl(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: mfpctl config PRINTER"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace devcfgtest
