// mfpctl check-dept: IsValidDeptCodeQnt, whether the printer's device knows a department code,
// with the department-code dialog answered from the command line while it does not.
#include <cstring>
#include <iostream>

#include "command.h"
#include "device_question.h"
#include "dialog_answers.h"
#include "tools/json/json_writer.h"
#include "resources/mirvale/mirvale_ids.h"

using namespace mfpctl;

namespace {

// Declared first so the group can name it.
int RunCheckDept(const Arguments &arguments);

const CommandGroup kCheckDeptGroup{
    "check-dept", "whether the printer's device knows a department code (IsValidDeptCodeQnt)",
    "usage: mfpctl check-dept PRINTER CODE [--code NEW]... [--brand N] [--json]\n"
    "\n"
    "Asks the device whether it knows CODE. While it does not, the department-code dialog asks\n"
    "for another code: each --code answers one dialog, in order; when none is left the dialog\n"
    "is cancelled (without --code the first one is). Prints the result and the\n"
    "code last tried.\n"
    "\n"
    "exit: 0 the device knows the code, 3 it does not and the dialog was cancelled, 1 a request\n"
    "     failed (no answer), the code last tried is not a number, printer or device address not\n"
    "     found, library not loadable, 2 wrong usage.\n",
    RunCheckDept};

MFPCTL_COMMAND_GROUP(kCheckDeptGroup);

// A result that stands in for a failed read is "unknown", never "not known".
std::string Meaning(int result, DWORD lastError)
{
    const std::string why = UnknownState(lastError);
    // 0 with ERROR_INVALID_PARAMETER means CODE was refused before asking; 0 with no error means
    // the dialog was cancelled. 0 with another error, 2 and any unlisted result all come out as
    // "unknown".
    switch (result) {
    case 1: return "known";
    case 0:
        if (lastError == ERROR_INVALID_PARAMETER) return "not a department code (digits only; not asked)";
        return lastError == 0 ? "not known (cancelled)" : why;
    case 2: return why;
    case -1: return "unknown (no device address)";
    }
    return "unknown";
}

int RunCheckDept(const Arguments &arguments)
{
    Arguments args = arguments;
    std::vector<std::string> answers;
    // Every --code is taken out in order, until TakeOption finds no more; each one answers one
    // dialog.
    for (std::string next; TakeOption(args, "--code", next);) answers.push_back(next);
    // CODE is the last word that is no option; the printer line is parsed as the questions' is.
    const bool json = TakeFlag(args, "--json");
    std::string brand;
    const bool hasBrand = TakeOption(args, "--brand", brand);
    if (args.size() < 2) return UsageError(kCheckDeptGroup, "which printer and which code?");
    const std::string code = args.back();
    args.pop_back();
    if (json) args.push_back("--json");
    // The options are put back so that ParseQuestionLine reads the printer line as the other
    // commands do.
    if (hasBrand) args.insert(args.end(), {"--brand", brand});
    // At most 255 characters, so CODE and its terminator fit in buffer.
    if (code.size() > 255) return UsageError(kCheckDeptGroup, "CODE takes at most 255 characters");
    QuestionLine line;
    if (const int exit = ParseQuestionLine(kCheckDeptGroup, args, line); exit != kExitOk) return exit;
    if (const int exit = CheckPrinterAddress(line); exit != kExitOk) return exit;

    DriverLibrary mirvale("libmirvale.so");
    auto check = mirvale.Find<int (*)(char *, char *, char *, HANDLE)>("IsValidDeptCodeQnt");
    if (!check) return Failure("cannot call IsValidDeptCodeQnt of " + mirvale.Path());
    DialogAnswers::Fill fill;
    size_t next = 0;
    if (!answers.empty())
        fill = [&](HWND dialog) {
            if (next == answers.size()) return false;
            MfpAutomationReplaceText(GetDlgItem(dialog, IDC_DEPT_CODE_EDIT), answers[next++].c_str());
            return true;
        };
    // It must stay alive across the call; its messages are written into the JSON afterwards.
    DialogAnswers scripted(fill);
    char buffer[256] = {};
    // The copy includes the terminator; buffer is printed afterwards as the code last tried.
    std::memcpy(buffer, code.c_str(), code.size() + 1);
    std::string printer = line.printer;
    std::string brandText = line.brand;
    const int result = check(printer.data(), brandText.data(), buffer, nullptr);
    // Read right after the call, because Meaning and the exit code both depend on it.
    const DWORD lastError = GetLastError();

    if (line.json) {
        mfpjson::JsonWriter out;
        out.BeginObject()
            .Member("printer", line.printer)
            .Member("result", result)
            .Member("state", Meaning(result, lastError))
            .Member("code", buffer)
            .Key("lastError")
            .Unsigned(lastError);
        WriteMessages(out, scripted.Messages());
        std::cout << out.EndObject().Text() << "\n";
    } else
        std::cout << "dept-code " << buffer << ": " << Meaning(result, lastError) << "\n";
    switch (result) {
    case 1: return kExitOk;
    // Not known gives kExitNo (3) only when no error was set; with an error the answer is unknown,
    // and the exit is 1.
    case 0: return lastError == 0 ? kExitNo : kExitFailure;
    default: return kExitFailure;
    }
}

}  // namespace
