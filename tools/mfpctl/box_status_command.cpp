// mfpctl box-status: whether box access needs a password (GetBoxStatusEx).
#include <iostream>

#include "device_question.h"
#include "device_read_text.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"

using namespace mfpctl;

namespace {

// Declared first so the group can name it.
int RunBoxStatus(const Arguments &arguments);

const CommandGroup kBoxStatusGroup{
    "box-status", "whether the device's box access needs a password",
    "usage: mfpctl box-status PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetBoxStatusEx of libmirvale.so: 1 \"password needed\", 0 \"open\" (no password opens\n"
    "box 0, or the device's setting 9983 is 1). A value that rests on a request the device did\n"
    "not answer is shown as unknown.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, value, state\n"
    "\n"
    "exit: 0 the status was read; 1 the device did not answer, printer or device address not\n"
    "     found, library not loadable; 2 wrong usage.\n",
    RunBoxStatus};

MFPCTL_COMMAND_GROUP(kBoxStatusGroup);

int RunBoxStatus(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kBoxStatusGroup, arguments, line); code != kExitOk) return code;
    // The printer's device address is checked before the library is loaded.
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;

    DriverLibrary mirvale("libmirvale.so");
    auto getBoxStatusEx = mirvale.Find<decltype(&GetBoxStatusEx)>("GetBoxStatusEx");
    if (getBoxStatusEx == nullptr) return Failure("cannot call GetBoxStatusEx of " + mirvale.Path());
    std::vector<char> printer(line.printer.begin(), line.printer.end() + 1);
    std::vector<char> brand(line.brand.begin(), line.brand.end() + 1);
    // Both trailing arguments are passed as null.
    const int value = getBoxStatusEx(printer.data(), brand.data(), nullptr, nullptr);
    // The error is read right after the call, before any other call can change it.
    const DWORD error = GetLastError();
    // The error comes first: any error other than ERROR_SUCCESS makes the state unknown, whatever
    // the value. Without an error, 1 means "password needed" and any other value means "open".
    const std::string state = error != ERROR_SUCCESS ? UnknownState(error) : value == 1 ? "password needed" : "open";
    if (line.json)
        std::cout << mfpjson::JsonWriter()
                         .BeginObject()
                         .Member("printer", line.printer)
                         .Member("value", value)
                         .Member("state", state)
                         .EndObject()
                         .Text()
                  << "\n";
    else
        std::cout << "box access " << state << " (" << value << ")\n";
    // The exit follows the error alone, not the value.
    return error == ERROR_SUCCESS ? kExitOk : kExitFailure;
}

}  // namespace
