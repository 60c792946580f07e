// mfpctl login: the proof-user login dialog (IsGalvaneUser), answered from the command line or
// shown by the user-interface front end.
#include <iostream>

#include "address/printer_host.h"
#include "command.h"
#include "device_question.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "command.h"
#include "registry_value.h"

using namespace mfpctl;

namespace {

int Run(const Arguments &arguments);

const CommandGroup kGroup{"login", "the proof-user login with the device",
                          "usage: mfpctl login PRINTER [--folder-kind N] [--user U --password P] [--json]\n"
                          "\n"
                          "Calls IsGalvaneUser of libmirvale.so. With --user and --password the dialog is filled and\n"
                          "OK pressed once (the dialog is cancelled if the device does not accept); otherwise the\n"
                          "dialog is shown by the front end (MFP_UI). Message boxes are reported on standard error.\n"
                          "\n"
                          "  --folder-kind N  2: a folder that needs administrator rights (default 0)\n"
                          "  --json           one JSON object: printer, result, user, messages\n"
                          "\n"
                          "exit: 0 accepted, 1 refused, cancelled or the printer not found, 2 wrong usage.\n",
                          Run};
MFPCTL_COMMAND_GROUP(kGroup);

using LoginExport = int (*)(char *, char *, char *, void *, unsigned int);

// These are the credentials AnswerLogin types. Run keeps one on its stack for the whole export
// call and passes its address as the handler's context.
struct Answer {
    std::string user, password;
};

// Automation handler, called with each modal window while the export runs. A message box is
// written to standard error and dismissed with Enter. The dialog gets the user in control 4001 and
// the password in 4004, then one click on 4008.
void CALLBACK AnswerLogin(HWND modal, void *context)
{
    const auto *answer = static_cast<const Answer *>(context);
    MFP_MODAL_INFO info{};
    MfpGetModalInfo(modal, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        std::cerr << "mfpctl: message box: " << info.caption << ": " << info.text << "\n";
        MfpAutomationPressEnter(modal);
        return;
    }
    MfpAutomationType(GetDlgItem(modal, 4001), answer->user.c_str());
    MfpAutomationType(GetDlgItem(modal, 4004), answer->password.c_str());
    MfpAutomationClickId(modal, 4008);
    // If the dialog has not ended after that one click, Escape cancels it, so a refused answer is
    // never typed a second time.
    if (MfpGetModalInfo(modal, &info) && !info.ended) MfpAutomationPressEscape(modal);
}

int Run(const Arguments &arguments)
{
    // Options are taken out of a copy, so what is left must be the single PRINTER.
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    std::string kindText = "0";
    DWORD kind = 0;
    Answer answer;
    TakeOption(args, "--folder-kind", kindText);
    const bool hasUser = TakeOption(args, "--user", answer.user);
    const bool hasPassword = TakeOption(args, "--password", answer.password);
    // kindText stays "0" without --folder-kind, so kind defaults to 0; a non-number is a usage
    // error.
    if (!ParseDword(kindText, kind)) return UsageError(kGroup, "--folder-kind takes a number");
    // Both or neither are accepted; with neither, the dialog is left to the front end.
    if (hasUser != hasPassword) return UsageError(kGroup, "--user and --password go together");
    if (args.size() != 1 || args[0].empty()) return UsageError(kGroup, "login takes one PRINTER");

    // IsGalvaneUser answers 1 without any dialog for a printer it cannot find: tell that apart.
    std::string printer = args[0];
    char host[mfpaddress::kHostSize] = {};
    if (mfpaddress::FindPrinterHost(printer.data(), host, nullptr) == mfpaddress::kHostNotFound)
        return Failure("the printer " + args[0] + " is not found (IsGalvaneUser would return 1 without a login)");

    DriverLibrary mirvale("libmirvale.so");
    const auto call = mirvale.Find<LoginExport>("IsGalvaneUser");
    if (call == nullptr) return Failure("cannot call IsGalvaneUser of " + mirvale.Path());
    // Without --user the handler is cleared, so the front end shows the dialog. With it, every
    // modal window of the call goes to AnswerLogin with answer as its context.
    MfpSetAutomationHandler(hasUser ? AnswerLogin : nullptr, &answer);
    char user[256] = {};
    char password[256] = {};
    // printer is reset from args[0] because FindPrinterHost was handed a writable pointer into it.
    printer = args[0];
    // The export fills user (256 bytes here) with the logged-in name and returns 1 when it
    // accepts; kind is the --folder-kind number.
    const int result = call(user, password, printer.data(), nullptr, kind);
    if (json) {
        mfpjson::JsonWriter out;
        // user is written as a string only when the result is 1, and as null otherwise.
        out.BeginObject()
            .Member("printer", args[0])
            .Member("result", result)
            .Key("user")
            .StringOrNull(result == 1, user);
        std::cout << out.EndObject().Text() << "\n";
    } else
        std::cout << (result == 1 ? "accepted: " + std::string(user) : std::string("not logged in")) << "\n";
    // Any result but 1 exits with kExitFailure, which covers refused and cancelled alike.
    return result == 1 ? kExitOk : kExitFailure;
}

}  // namespace
