// What the device question commands (model, features, policies) share: their command line, the
// check that the printer exists and has a device address, and Mirvale loaded by file name.
#pragma once

#include <string>

#include "command.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"

namespace mfpctl {

struct QuestionLine {
    std::string printer;
    std::string brand = "0";
    bool json = false;
};

// Parses "PRINTER [--brand N] [--json]" plus the group's own options already taken from args.
// Returns kExitOk, or the usage error's exit code.
int ParseQuestionLine(const CommandGroup &group, Arguments args, QuestionLine &line);

// kExitOk when the printer exists and its device address resolves (without asking the network),
// else prints the reason and returns kExitFailure.
int CheckPrinterAddress(const QuestionLine &line);

// What a question export gave: its return value and the last error it left (0 when the value is
// the device's answer).
struct ExportAnswer {
    int value = 0;
    DWORD lastError = 0;
};

// Calls an int (printer, brand, handle) export of the library; false when it lacks the export.
bool CallFlagExport(const DriverLibrary &library, const char *exportName, const QuestionLine &line,
                    ExportAnswer &answer);

// "unknown (device did not answer: <why>)" for an export's last error; every device command
// words its failed reads this way.
std::string UnknownState(DWORD lastError);
// Only the reason: "no answer in time", ...
std::string DeviceErrorReason(DWORD lastError);

// The "messages" member: the message boxes shown so far.
void AddMessages(mfpjson::JsonWriter &json);

}  // namespace mfpctl
