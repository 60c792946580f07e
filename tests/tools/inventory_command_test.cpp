// mfpctl inventory against a fleet of simulated devices served by one devsim: mixed models, and
// devices that are silent, slow, garbled or answer with an error status. Every printer's row
// holds what the single commands say for it, silent devices hold up nobody, JSON lines leave as
// printers finish, and every format parses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "address/vendor_oid.h"
#include "devsim_fixture.h"
#include "printer_setup.h"
#include "temp_root.h"
#include "tool_run.h"

namespace {

using mfptest::RunMfpctl;
using mfptest::ToolRun;

constexpr int kDevices = 24;
const std::set<int> kSilent = {3, 17};

std::string Oid(const std::string &suffix) { return mfpaddress::VendorOid(suffix); }

std::string PrinterName(int device)
{
    char name[8];
    std::snprintf(name, sizeof name, "P%02d", device);
    return name;
}

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fleet: the demonstration device laid under every device, with model names of several
// model codes (and one of none), families listed and not, HSP on and off, and the faults.
mfptest::DevSimOptions FleetOptions(const std::string &firstAddress)
{
    mfptest::DevSimOptions options;
    options.profile = ReadFile(mfptest::BuildDir() / "demo" / "device.snmprec");
    options.devices = kDevices;
    options.firstAddress = firstAddress;
    const char *names[] = {"VARNAK Lumora 5040 MFP", "VARNAK Lumora 8530", "VARNAK Lumora 4065", "VARNAK Lumora 9150"};
    const std::string modelName = Oid("2.3.50.1.2.4.1.3.1.1");
    const std::string hsp = Oid("2.3.50.1.2.4.1.45.1.1");
    for (int device = 1; device <= kDevices; ++device) {
        std::string variant = modelName + "|4|" + names[device % 4] + "\n";
        if (device % 3 == 0) variant += "1.3.6.1.2.1.1.2.0|6|" + Oid("2.3.17.1") + "\n";
        if (device % 2 == 0) variant += hsp + "|2|0\n";
        options.deviceProfiles[device] = variant;
    }
    for (int device : kSilent) options.deviceFaults[device] = "stop-after 0\n";
    options.deviceFaults[6] = "1.3.6.1.2.1.1.2.0 delay 800\n" + modelName + " delay 800\n";  // slow
    options.deviceFaults[9] = hsp + " garble\n";
    options.deviceFaults[12] = modelName + " error genErr\n";
    return options;
}

// A root with printers P01..P24, each on a standard TCP/IP port at its device's address.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest()
    {
        const int pid = static_cast<int>(getpid());
        // Addresses of their own, so that fleets of tests running at once never meet.
        firstAddress_ = "127." + std::to_string(100 + pid % 100) + "." + std::to_string(pid / 100 % 250) + ".1";
        fleet_ = std::make_unique<mfptest::DevSim>(FleetOptions(firstAddress_));
        for (int device = 1; device <= kDevices; ++device) {
            const std::string address = Address(device);
            addresstest::AddTcpIpPort("IP_" + address, address);
            addresstest::AddLocalPrinter(PrinterName(device), "IP_" + address);
        }
    }

    std::string Address(int device) const
    {
        return firstAddress_.substr(0, firstAddress_.rfind('.') + 1) + std::to_string(device);
    }

    mfptest::TempRoot root_;
    std::string firstAddress_;
    std::unique_ptr<mfptest::DevSim> fleet_;
};

// The JSON object that starts at text[at], braces inside strings skipped.
std::string ObjectAt(const std::string &text, size_t at)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return text.substr(at, i - at + 1);
        }
    }
    return {};
}

std::string RowOf(const std::string &document, const std::string &printer)
{
    const size_t at = document.find("{\"printer\": \"" + printer + "\"");
    return at == std::string::npos ? std::string() : ObjectAt(document, at);
}

// A single command's --json object without its printer and messages members: what the row's
// member for that command holds.
std::string Body(std::string output, const std::string &printer)
{
    while (!output.empty() && output.back() == '\n') output.pop_back();
    const std::string head = "{\"printer\": \"" + printer + "\", ";
    if (output.rfind(head, 0) != 0) return "(no object: " + output + ")";
    output = "{" + output.substr(head.size());
    const size_t messages = output.rfind(", \"messages\": ");
    if (messages != std::string::npos) output = output.substr(0, messages) + "}";
    return output;
}

// What a row's "boxes" member holds for the boxes command's answer.
std::string BoxesBody(const std::string &output)
{
    const size_t result = output.find("\"result\": ");
    const std::string resultText = output.substr(result, output.find(',', result) - result);
    const size_t unknown = output.find("\"unknown\": ");
    if (unknown != std::string::npos)
        return "{" + resultText + ", \"count\": null, " + output.substr(unknown, output.rfind('}') - unknown) + "}";
    size_t count = 0;
    for (size_t at = output.find("\"number\": "); at != std::string::npos; at = output.find("\"number\": ", at + 1))
        ++count;
    return "{" + resultText + ", \"count\": " + std::to_string(count) + "}";
}

TEST_F(InventoryTest, EveryRowHoldsWhatTheSingleCommandsSay)
{
    const ToolRun inventory = RunMfpctl({"inventory", "--json"});
    EXPECT_EQ(inventory.exitCode, 1) << inventory.output;  // the silent devices
    // Each printer's single commands, many at once (the silent devices' commands wait).
    const std::vector<std::vector<std::string>> commands = {
        {"address"}, {"model"}, {"features"}, {"policies"}, {"hsp"}, {"boxes"}, {"config", "--no-dialog"}};
    std::map<std::pair<int, size_t>, std::string> single;
    std::mutex singleMutex;
    std::vector<std::thread> runners;
    for (int device = 1; device <= kDevices; ++device)
        runners.emplace_back([&, device] {
            for (size_t c = 0; c < commands.size(); ++c) {
                std::vector<std::string> args = commands[c];
                args.insert(args.begin() + 1, PrinterName(device));
                args.push_back("--json");
                const std::string output = mfptest::RunCommandLine([&] {
                                               std::string line = mfptest::MfpctlCommand();
                                               for (const std::string &arg : args)
                                                   line += " " + mfptest::ShellQuote(arg);
                                               return line;  // standard output only: messages go to standard error
                                           }())
                                               .output;
                std::lock_guard lock(singleMutex);
                single[{device, c}] = output;
            }
        });
    for (std::thread &runner : runners) runner.join();

    std::set<std::string> modelCodes;
    for (int device = 1; device <= kDevices; ++device) {
        const std::string printer = PrinterName(device);
        const std::string row = RowOf(inventory.output, printer);
        ASSERT_FALSE(row.empty()) << printer << " in\n" << inventory.output;
        const char *members[] = {"address", "model", "features", "policies", "hsp", "boxes", "config"};
        for (size_t c = 0; c < commands.size(); ++c) {
            const std::string &output = single[{device, c}];
            std::string expected = std::string("\"") + members[c] + "\": ";
            if (c == 3) {  // the policies command's member is the array itself
                const std::string body = Body(output, printer);
                expected = body.substr(1, body.size() - 2);
            } else {
                expected += c == 5 ? BoxesBody(output) : Body(output, printer);
            }
            EXPECT_NE(row.find(expected), std::string::npos) << printer << " " << members[c] << ": expected\n"
                                                             << expected << "\nin\n"
                                                             << row;
        }
        const bool silent = kSilent.count(device) != 0;
        EXPECT_NE(row.find(silent ? "\"silent\": true" : "\"silent\": false"), std::string::npos) << row;
        if (silent) {
            EXPECT_NE(row.find("\"listedFamily\": null, \"lastError\": 1460, \"reason\": \"no answer in time\""),
                      std::string::npos)
                << row;
        } else {
            const size_t model = row.find("\"model\": ", row.find("\"config\": {\"modelName\": ")) + 9;
            modelCodes.insert(row.substr(model, row.find(',', model) - model));
        }
    }
    // Model codes 15, 164 and 8 found from the model names, and none for "VARNAK Lumora 9150".
    EXPECT_EQ(modelCodes, (std::set<std::string>{"15", "164", "8", "null"}));
    EXPECT_NE(inventory.output.find("\"silent\": [\"P03\", \"P17\"]"), std::string::npos) << inventory.output;
    EXPECT_NE(inventory.output.find("\"modelCodes\": {"), std::string::npos) << inventory.output;
}

TEST_F(InventoryTest, SilentDevicesHoldUpNobodyAndLinesLeaveAsPrintersFinish)
{
    FILE *pipe = popen((mfptest::MfpctlCommand() + " inventory --jsonl 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, double>> lines;  // line, seconds after the start
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        lines.emplace_back(buffer, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    const double ended = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kDevices));
    // Every answering printer's line comes before the silent devices' lines, and the first one
    // well before the end: a silent device costs its timeouts (seconds), an answering one
    // milliseconds, and lines are not held back until the end.
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool silent = lines[i].first.find("\"silent\": true") != std::string::npos;
        EXPECT_EQ(silent, i >= lines.size() - kSilent.size()) << i << ": " << lines[i].first;
        EXPECT_EQ(lines[i].first.rfind("{\"printer\": \"P", 0), 0u) << lines[i].first;
        EXPECT_EQ(lines[i].first.back(), '\n');
    }
    EXPECT_LT(lines.front().second + 3.0, ended);
}

// Parses what mfpctl wrote with Python's json and csv modules and prints what it found.
std::string PythonReads(const std::string &format, const std::string &file)
{
    const std::string script =
        format == "json" ? "import json,sys; d=json.load(open(sys.argv[1])); "
                           "print(len(d['printers']), sorted(d['printers'][0]), d['summary']['printers'])"
        : format == "jsonl"
            ? "import json,sys; r=[json.loads(l) for l in open(sys.argv[1])]; print(len(r), sorted(r[0]))"
            : "import csv,sys; r=list(csv.reader(open(sys.argv[1], newline=''))); "
              "print(len(r) - 1, set(len(x) for x in r), r[0])";
    return mfptest::RunCommandLine("python3 -c " + mfptest::ShellQuote(script) + " " + mfptest::ShellQuote(file) +
                                   " 2>&1")
        .output;
}

TEST_F(InventoryTest, EveryFormatParses)
{
    const std::filesystem::path out = root_.Path() / "out";
    const std::string only = "--only=model,hsp";
    for (const char *format : {"json", "jsonl", "csv"}) {
        const std::string line = mfptest::MfpctlCommand() + " inventory " + only + " --" + format + " > " +
                                 mfptest::ShellQuote(out.string()) + " 2>/dev/null";
        EXPECT_EQ(mfptest::RunCommandLine(line).exitCode, 1) << format;
        const std::string read = PythonReads(format, out.string());
        if (std::string(format) == "json")
            EXPECT_EQ(read, "24 ['hsp', 'model', 'printer', 'seconds', 'silent'] 24\n");
        else if (std::string(format) == "jsonl")
            EXPECT_EQ(read, "24 ['hsp', 'model', 'printer', 'seconds', 'silent']\n");
        else
            EXPECT_EQ(read, "24 {5} ['printer', 'listed', 'hsp', 'silent', 'unknown']\n");
    }
    // A value with a comma and quotes is quoted in CSV; the table names every unknown value.
    const ToolRun table = RunMfpctl({"inventory", "P03", "P09", "P12", "--only", "hsp,config"});
    EXPECT_EQ(table.exitCode, 1);
    for (const char *line : {"P03: hsp unknown (device did not answer: no answer in time)\n",
                             "P03: configuration unknown (device did not answer: no answer in time)\n",
                             "P09: hsp unknown (device did not answer: no answer in time)\n",
                             "P12: configuration unknown (device did not answer: it answered with an error status)\n",
                             "printers 3, every value answered 0, silent 1 (P03)\n"})
        EXPECT_NE(table.output.find(line), std::string::npos) << line << " in\n" << table.output;
}

TEST(InventoryCommand, RootWithoutPrinters)
{
    mfptest::TempRoot root;
    ToolRun run = RunMfpctl({"inventory"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "no printers\n");
    run = RunMfpctl({"inventory", "--json"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind("{\"printers\": [], \"summary\": {\"printers\": 0, ", 0), 0u) << run.output;
    run = RunMfpctl({"inventory", "--csv", "--only", "policies"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "printer,dept-code,user-account,confirm-dialog,black-free,private-password,silent,unknown\r\n"
                          "mfpctl: no printers\n");
}

TEST(InventoryCommand, WrongUsage)
{
    mfptest::TempRoot root;
    for (const auto &args : std::vector<std::vector<std::string>>{{"inventory", "--jobs", "0"},
                                                                  {"inventory", "--jobs", "many"},
                                                                  {"inventory", "--only", "model,colour"},
                                                                  {"inventory", "--json", "--csv"},
                                                                  {"inventory", "--model", "x"},
                                                                  {"inventory", "--bogus"}}) {
        const ToolRun run = RunMfpctl(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: mfpctl inventory"), std::string::npos) << run.output;
    }
}

}  // namespace
