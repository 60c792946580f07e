// mfpctl inventory: every printer of the root (or those named) asked everything the libraries
// can tell about its device, many printers at once.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "device_question.h"
#include "dialog_answers.h"
#include "inventory_output.h"
#include "inventory_progress.h"
#include "inventory_row.h"
#include "printer_access.h"

using namespace mfpctl;

namespace {

// Declared ahead so that kInventoryGroup below can name it as its handler.
int RunInventory(const Arguments &arguments);

const CommandGroup kInventoryGroup{
    "inventory", "every printer's device asked everything at once",
    "usage: mfpctl inventory [PRINTER...] [--jobs N] [--json | --jsonl | --csv] [--only LIST]\n"
    "                        [--brand N] [--model CODE]\n"
    "\n"
    "Asks the device of every printer of the root (or of the printers named), many printers at\n"
    "once, what the libraries can tell: the device address and its family (GetIPAddress),\n"
    "whether it is of a listed family (GetMFPModel), its feature letters (AbvPrinterCheck), the\n"
    "five policy flags, HSP (GetHSPStatusEx), the number of document boxes (GetBoxInfo) and the\n"
    "device configuration record (GetQX4DeviceCfgEx, without any window) with the model code\n"
    "found in the model table from the device's model name. Every value is the export's; a value\n"
    "the device did not give is \"unknown\" with its reason, as the single commands show it. A\n"
    "device that does not answer its first question in time is silent: its other questions are\n"
    "then asked all at once, and it never holds up the other printers.\n"
    "On a terminal, standard error shows a progress line.\n"
    "\n"
    "  --jobs N      printers asked at once (1 to 1024; default 128)\n"
    "  --json        one JSON document: printers (one object each, members as the single\n"
    "                commands' --json), summary, messages\n"
    "  --jsonl       one JSON object a line, each as soon as its printer is done; the summary\n"
    "                goes to standard error\n"
    "  --csv         a header line, then one line per printer; the summary goes to standard error\n"
    "  --only LIST   ask only these, comma-separated: address, model, features, policies, hsp,\n"
    "                boxes, config\n"
    "  --brand N     brand code of the device questions (3: the partner brand's discovery cache;\n"
    "                default 0)\n"
    "  --model CODE  ask every configuration with this model code instead of the one found\n"
    "\n"
    "Without the formats, a table, the unknown values with their reasons, and a summary: the\n"
    "printers per model code, per policy state, and the silent devices.\n"
    "\n"
    "exit: 0 every device answered every question (also when the root has no printers), 1 some\n"
    "     value is unknown, a library is not loadable, 2 wrong usage.\n",
    RunInventory};

// Hands the inventory group, with its usage text and handler, to the command-group macro.
MFPCTL_COMMAND_GROUP(kInventoryGroup);

constexpr long kDefaultJobs = 128;
constexpr long kMaxJobs = 1024;

enum class Format { Table, Json, JsonLines, Csv };

// The parsed command line. Without --only, every question is set. The brand stays as the text
// given, because the mirvale exports take it as text and the tolsen ones parse it again.
struct InventoryLine {
    std::vector<std::string> printers;
    Format format = Format::Table;
    QuestionSet questions{};
    std::string brand = "0";
    std::optional<int> model;
    size_t jobs = kDefaultJobs;
};

// Accepts only a whole decimal number within [low, high]. "12x" fails because end stops at 'x', ""
// fails because it is empty, and "2000" fails the --jobs limit of 1024.
bool ParseLong(const std::string &text, long low, long high, long &value)
{
    char *end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// Takes args by value, so removing flags and options does not touch the caller's list. Whatever is
// left after all flags and options are taken is the list of printer names.
int ParseLine(Arguments args, InventoryLine &line)
{
    const bool json = TakeFlag(args, "--json");
    const bool jsonLines = TakeFlag(args, "--jsonl");
    const bool csv = TakeFlag(args, "--csv");
    // The bools add up as 0 or 1, so naming two or three of the formats gives a sum above 1.
    if (json + jsonLines + csv > 1) return UsageError(kInventoryGroup, "--json, --jsonl and --csv exclude each other");
    line.format = json ? Format::Json : jsonLines ? Format::JsonLines : csv ? Format::Csv : Format::Table;
    std::string text;
    long value = 0;
    if (TakeOption(args, "--jobs", text)) {
        if (!ParseLong(text, 1, kMaxJobs, value))
            return UsageError(kInventoryGroup, "--jobs needs a number from 1 to 1024, not '" + text + "'");
        line.jobs = static_cast<size_t>(value);
    }
    // The text is kept as given once it parses. For example "--brand 3" leaves brand "3", and
    // "--brand x" is a usage error.
    if (TakeOption(args, "--brand", line.brand) && !ParseLong(line.brand, -2147483647L, 2147483647L, value))
        return UsageError(kInventoryGroup, "--brand needs a decimal number, not '" + line.brand + "'");
    if (TakeOption(args, "--model", text)) {
        if (!ParseLong(text, -2147483647L, 2147483647L, value))
            return UsageError(kInventoryGroup, "--model needs a decimal number, not '" + text + "'");
        line.model = static_cast<int>(value);
    }
    if (TakeOption(args, "--only", text)) {
        std::istringstream names(text);
        // Each comma-separated name must equal a QuestionName. Repeating a name just sets the same
        // entry again, so "hsp,hsp" asks HSP once.
        for (std::string name; std::getline(names, name, ',');) {
            bool known = false;
            for (size_t i = 0; i < kQuestionCount; ++i)
                if (name == QuestionName(static_cast<Question>(i))) line.questions[i] = known = true;
            if (!known) return UsageError(kInventoryGroup, "--only knows no '" + name + "'");
        }
    } else {
        line.questions.fill(true);
    }
    // Leftover words that start with '-' are options nobody took, so they are rejected before
    // being mistaken for printer names.
    for (const std::string &word : args)
        if (!word.empty() && word[0] == '-') return UsageError(kInventoryGroup, "unknown option '" + word + "'");
    line.printers = args;
    return kExitOk;
}

// Every printer and connection of the root, in the spooler's order.
bool RootPrinters(std::vector<std::string> &names)
{
    std::vector<BYTE> buffer;
    DWORD count = 0;
    // ReadPacked supplies the buffer and the needed size. count is set by EnumPrintersA on the
    // call that fills the buffer and is read only after a successful read.
    const bool read = ReadPacked(
        [&](LPBYTE data, DWORD size, LPDWORD needed) {
            return EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, data, size, needed, &count);
        },
        buffer);
    if (!read) return false;
    const auto *printers = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(Field(printers[i].pPrinterName));
    return true;
}

std::string RowJsonText(const InventoryRow &row)
{
    mfpjson::JsonWriter json;
    WriteRowJson(json, row);
    return json.Text();
}

int RunInventory(const Arguments &arguments)
{
    InventoryLine line;
    // A usage error returns its own exit code before any printer is listed or any library is
    // loaded.
    if (const int code = ParseLine(arguments, line); code != kExitOk) return code;
    // The root's printers are listed only when none were named. An empty root gives total 0 and,
    // in the end, exit 0.
    if (line.printers.empty() && !RootPrinters(line.printers))
        return Failure("cannot list the printers: " + DescribeError(GetLastError()));

    const InventoryExports exports;
    // Checks up front that all needed exports exist, so no printer is asked when a library export
    // is missing.
    if (const std::string missing = exports.Missing(line.questions); !missing.empty()) return Failure(missing);

    const size_t total = line.printers.size();
    // JSON lines are written as each row finishes, so no rows are kept. The other formats fill
    // rows by index.
    std::vector<InventoryRow> rows(line.format == Format::JsonLines ? 0 : total);
    InventorySummary summary;
    std::mutex resultsMutex;
    InventoryProgress progress(total, isatty(STDERR_FILENO) != 0);
    // Workers take indexes from this counter. Each index goes to exactly one worker, and a worker
    // stops at the first index at or past total.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t index = next++; index < total; index = next++) {
            InventoryRow row = exports.Ask(line.printers[index], line.questions, line.brand, line.model);
            const bool silent = row.silent;
            {
                // The summary, the stream and rows are shared by all workers. Storing by index
                // keeps output in the order given even when printers finish out of order.
                std::lock_guard lock(resultsMutex);
                summary.Add(row, index);
                if (line.format == Format::JsonLines)
                    std::cout << RowJsonText(row) << std::endl;  // each line leaves as its printer is done
                else
                    rows[index] = std::move(row);
            }
            // Called outside the lock, with the silent flag copied before the row was moved away.
            progress.Finished(silent);
        }
    };
    std::vector<std::thread> workers;
    // At most one worker per printer, so 3 printers with the default of 128 jobs start 3 threads,
    // and 0 printers start none.
    for (size_t i = 0; i < std::min(line.jobs, total); ++i) workers.emplace_back(work);
    progress.WaitUntilDone();
    for (std::thread &worker : workers) worker.join();
    progress.Clear();

    // Written row by row: the document is never held whole in memory.
    std::ostream &out = std::cout;
    switch (line.format) {
    case Format::Table:
        if (total == 0) {
            out << "no printers\n";
            break;
        }
        WriteTable(out, rows, line.questions);
        out << "\n";
        summary.WriteText(out);
        break;
    case Format::Json: {
        mfpjson::JsonWriter json;  // {"printers": [...], "summary": ..., "messages": [...]}
        json.BeginObject().Key("printers").BeginArray();
        for (const InventoryRow &row : rows) {
            // Everything the writer has built so far goes out before each row is added, so only
            // one row's text is held at a time.
            out << json.TakeText();
            WriteRowJson(json, row);
        }
        json.EndArray().Key("summary");
        summary.WriteJson(json);
        AddMessages(json);
        out << json.EndObject().TakeText() << "\n";
        break;
    }
    case Format::Csv:
        // CSV lines end with CRLF.
        out << CsvHeader(line.questions) << "\r\n";
        for (const InventoryRow &row : rows) out << CsvLine(row) << "\r\n";
        break;
    case Format::JsonLines: break;
    }
    out << std::flush;
    // In the machine-read formats standard output carries only the data, so the summary goes to
    // standard error.
    if (line.format == Format::JsonLines || line.format == Format::Csv) {
        if (total == 0)
            std::cerr << "mfpctl: no printers\n";
        else
            summary.WriteText(std::cerr);
    }
    // Exit 0 only when every printer answered every asked question. With no printers this is 0 ==
    // 0.
    return summary.answered == summary.printers ? kExitOk : kExitFailure;
}

}  // namespace
