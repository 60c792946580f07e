// mfpctl box-password: whether a password opens a box (CheckBoxPassword), asking again in the
// password dialog through the front end in use.
#include <cstddef>
#include <cstring>
#include <iostream>

#include "device_question.h"
#include "device_read_text.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"

using namespace mfpctl;

namespace {

// Declared first so the group can name it.
int RunBoxPassword(const Arguments &arguments);

const CommandGroup kBoxPasswordGroup{
    "box-password", "check a box password with the device",
    "usage: mfpctl box-password PRINTER BOX [--password P] [--brand N] [--json]\n"
    "\n"
    "Calls CheckBoxPassword of libmirvale.so: asks the device whether the password (none when\n"
    "--password is not given) opens box BOX (0 to 255) and, while it does not, shows the password\n"
    "dialog through the front end in use (MFP_UI; headless cancels it).\n"
    "\n"
    "  --password P  the password to try first (digits)\n"
    "  --brand N     brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json        one JSON object: printer, box, result, state, entered\n"
    "\n"
    "exit: 0 a password was accepted; 3 the dialog was cancelled; 1 the device did not answer,\n"
    "     printer or device address not found, library not loadable; 2 wrong usage.\n",
    RunBoxPassword};

MFPCTL_COMMAND_GROUP(kBoxPasswordGroup);

int RunBoxPassword(const Arguments &arguments)
{
    Arguments args = arguments;
    std::string password;
    // Without --password, password stays empty; the empty string passes the digit test, and no
    // password is tried first.
    TakeOption(args, "--password", password);
    if (password.find_first_not_of("0123456789") != std::string::npos)
        return UsageError(kBoxPasswordGroup, "--password takes digits only");
    // BOX is the second word that is no option (the first is the printer).
    std::vector<size_t> words;
    // The printer and BOX are found by position: words not starting with '-' and not right after
    // "--brand". For "P 7 --brand 3" this gives indexes 0 and 1, and "3" is skipped.
    for (size_t i = 0; i < args.size(); ++i)
        if (!args[i].empty() && args[i][0] != '-' && (i == 0 || args[i - 1] != "--brand")) words.push_back(i);
    if (words.size() != 2) return UsageError(kBoxPasswordGroup, "give a printer and a box");
    const std::string box = args[words[1]];
    // BOX is removed so that ParseQuestionLine sees only the printer and options.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(words[1]));
    // The three-digit limit keeps atoi away from long numbers; "007" passes, and "256" or "1000"
    // are refused.
    if (box.empty() || box.find_first_not_of("0123456789") != std::string::npos || box.size() > 3 ||
        std::atoi(box.c_str()) > 255)
        return UsageError(kBoxPasswordGroup, "BOX is a number from 0 to 255, not '" + box + "'");
    QuestionLine line;
    if (const int code = ParseQuestionLine(kBoxPasswordGroup, args, line); code != kExitOk) return code;
    // The printer's device address is checked before the library is loaded.
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;

    DriverLibrary mirvale("libmirvale.so");
    auto checkBoxPassword = mirvale.Find<decltype(&CheckBoxPassword)>("CheckBoxPassword");
    if (checkBoxPassword == nullptr) return Failure("cannot call CheckBoxPassword of " + mirvale.Path());
    // The dialog goes to the front end in use instead of being answered here.
    MfpSetAutomationHandler(nullptr, nullptr);
    std::vector<char> printer(line.printer.begin(), line.printer.end() + 1);
    std::vector<char> brand(line.brand.begin(), line.brand.end() + 1);
    std::vector<char> boxText(box.begin(), box.end() + 1);
    std::vector<char> first(password.begin(), password.end() + 1);
    char entered[10] = {};
    // A marker placed in entered before the call; if it is still there afterwards, the export did
    // not write the buffer, and no dialog was used.
    const char kNotWritten = '\x7f';
    entered[0] = kNotWritten;
    const int result = checkBoxPassword(printer.data(), brand.data(), boxText.data(), first.data(), entered, nullptr);
    const DWORD error = GetLastError();
    const bool dialogUsed = entered[0] != kNotWritten;
    // 10 means accepted and 11 cancelled; any other result is described from the last error.
    const std::string state = result == 10 ? "accepted" : result == 11 ? "cancelled" : UnknownState(error);
    if (line.json) {
        // The box as a number: "007" is a valid BOX but no JSON number.
        mfpjson::JsonWriter json;
        json.BeginObject()
            .Member("printer", line.printer)
            .Member("box", std::atoi(box.c_str()))
            .Member("result", result)
            .Member("state", state)
            .Key("entered")
            .StringOrNull(dialogUsed, entered);
        std::cout << json.EndObject().Text() << "\n";
    } else {
        std::cout << "box " << box << ": " << state;
        // The dialog note appears only for an accepted password; an empty entry reads "(no
        // password)".
        if (result == 10 && dialogUsed)
            std::cout << (entered[0] ? " (password entered in the dialog)" : " (no password)");
        std::cout << "\n";
    }
    if (result == 10) return kExitOk;
    // Cancelled gives kExitNo (3); any other result apart from 10 gives failure.
    return result == 11 ? kExitNo : kExitFailure;
}

}  // namespace
