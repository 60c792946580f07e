// jobwatch against submission records written straight into the registry, as a damaged or
// hostile writer could leave them: values that forge lines are escaped, records that can never
// be taken are removed with a message, and a record still being written is left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/submission_record.h"
#include "mfpwin.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

// A registry value given as raw data: name, type and exact bytes. This lets a test write
// terminators and non-text types as a damaged writer could.
struct Value {
    const char *name;
    DWORD type;
    std::string bytes;
};

// The path is built from the same constants the production code uses.
std::string Key(const std::string &id)
{
    return std::string(mfpinstall::kSubmissionsParent) + "\\" + mfpinstall::kSubmissionsKey + "\\" + id;
}

// A failing ASSERT here returns only from this helper, and the test goes on. REG_SZ data must
// carry its own terminator; see Text.
void WriteRecord(const std::string &id, const std::vector<Value> &values)
{
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, Key(id).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    for (const Value &value : values)
        ASSERT_EQ(RegSetValueExA(key, value.name, 0, value.type, reinterpret_cast<const BYTE *>(value.bytes.data()),
                                 static_cast<DWORD>(value.bytes.size())),
                  ERROR_SUCCESS);
    RegCloseKey(key);
}

bool RecordExists(const std::string &id)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Key(id).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string Text(const std::string &text) { return text + std::string(1, '\0'); }

// With --timeout 0, jobwatch takes only the records already present and then exits. stderr goes to
// the file or device named by errors.
mfptest::ToolRun Watch(const std::string &options, const char *errors)
{
    const std::string jobwatch = mfptest::ShellQuote((mfptest::BuildDir() / "bin" / "jobwatch").string());
    return mfptest::RunCommandLine(jobwatch + " watch --timeout 0 " + options + " 2>" + errors);
}

TEST(JobwatchRecords, ForgedLinesAreEscapedAndUnusableRecordsRemoved)
{
    mfptest::TempRoot root;
    // The Printer value holds a newline that, printed raw, would forge a second job line. The
    // expected output shows it escaped as \x0a.
    WriteRecord("job-forged", {{"Address", REG_SZ, Text("10.0.0.1")},
                               {"Printer", REG_SZ, Text("Office\njob fake printer X address 6.6.6.6")}});
    WriteRecord("job-dword", {{"Address", REG_SZ, Text("10.0.0.2")}, {"Printer", REG_DWORD, std::string(4, '\1')}});
    // REG_BINARY is type 3 and REG_DWORD is type 4, the numbers quoted in the removal messages
    // below.
    WriteRecord("job-binary-address", {{"Address", REG_BINARY, "\x0a\x00"}, {"Printer", REG_SZ, Text("Office")}});
    // 300 characters exceeds the 259-character limit named in the message.
    WriteRecord("job-long", {{"Address", REG_SZ, Text("10.0.0.3")}, {"Printer", REG_SZ, Text(std::string(300, 'P'))}});
    WriteRecord("job-no-address", {{"Printer", REG_SZ, Text("Office")}});
    // Address first, Printer not yet: the hand-off is still writing it.
    WriteRecord("job-writing", {{"Address", REG_SZ, Text("10.0.0.4")}});

    const std::string errors = (root.Path() / "errors.txt").string();
    const mfptest::ToolRun run = Watch("", errors.c_str());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Only job-forged is usable, so the summary counts one record and no events.
    EXPECT_EQ(run.output, "job job-forged printer Office\\x0ajob fake printer X address 6.6.6.6 address 10.0.0.1\n"
                          "events 0 records 1\n");
    std::ifstream errorFile(errors);
    const std::string messages((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    for (const char *message : {
             "jobwatch: removed submission job-binary-address: \"Address\" is not text (type 3)\n",
             "jobwatch: removed submission job-dword: \"Printer\" is not text (type 4)\n",
             "jobwatch: removed submission job-long: \"Printer\" is longer than 259 characters\n",
             "jobwatch: removed submission job-no-address: \"Printer\" without \"Address\"\n",
         })
        EXPECT_NE(messages.find(message), std::string::npos) << message << " in\n" << messages;
    // Taken and unusable records are removed alike. job-writing stays because Address without
    // Printer is treated as still being written, while Printer without Address is removed.
    for (const char *id : {"job-forged", "job-dword", "job-binary-address", "job-long", "job-no-address"})
        EXPECT_FALSE(RecordExists(id)) << id;
    EXPECT_TRUE(RecordExists("job-writing"));

    // The JSON form carries the value as it is, quoted.
    WriteRecord("job-json", {{"Address", REG_SZ, Text("10.0.0.5")}, {"Printer", REG_SZ, Text("a\tb")}});
    const mfptest::ToolRun json = Watch("--json", "/dev/null");
    // The tab in the printer name comes out as the JSON escape \t.
    EXPECT_EQ(json.output, "{\"submissionId\": \"job-json\", \"printer\": \"a\\tb\", \"address\": \"10.0.0.5\"}\n"
                           "{\"events\": 0, \"records\": 1}\n");
}

}  // namespace
