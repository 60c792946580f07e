// mfpctl tabs and mfpctl inserter: the tab printing dialogs (TabPrinting) and the inserter paper
// dialog (GetInserterPaperSelected), shown by the user-interface front end.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "dialog_answers.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"
#include "common/bounded_copy.h"

using namespace mfpctl;

namespace {

int RunTabs(const Arguments &arguments);
int RunInserter(const Arguments &arguments);

const CommandGroup kTabsGroup{
    "tabs", "the tab printing dialogs",
    "usage: mfpctl tabs PRINTER --mode N [--list TEXT] [--manufacturer N] [--cassette N] [--shift TEXT]\n"
    "                   [--confirm] [--json]\n"
    "\n"
    "Calls TabPrinting of libmirvale.so: the device's tab papers are read, then the dialog is shown\n"
    "by the front end (MFP_UI): modes 1 to 3 the primary tab dialog, any other mode the tab\n"
    "printing dialog; on a screen the person answers it, headless it is cancelled. The values the\n"
    "export writes back are printed after \"confirmed\" or \"cancelled\". Message boxes (a device\n"
    "that cannot be asked, the warnings of the tab printing dialog) are reported on standard error.\n"
    "\n"
    "  --mode N          dialog mode\n"
    "  --list TEXT       tab list given to the dialog (\"3I,5,7I\")\n"
    "  --manufacturer N  tab paper index (default 0)\n"
    "  --cassette N      0 Lower Drawer (default), 1 Bypass Feeder\n"
    "  --shift TEXT      image shift (\"13mm\", \"0.5in\"; default none)\n"
    "  --confirm         confirm the dialog as it opens with these values (for scripts); message\n"
    "                    boxes are confirmed\n"
    "  --json            one JSON object: confirmed, printer, list, manufacturer, cassette, shift,\n"
    "                    messages\n"
    "\n"
    "exit: 0 confirmed, 3 cancelled, 1 the device could not be asked for its tab papers (the dialog\n"
    "     then offered the built-in ones), the dialog refused the values or the library cannot be\n"
    "     loaded, 2 wrong usage.\n",
    RunTabs};
MFPCTL_COMMAND_GROUP(kTabsGroup);

const CommandGroup kInserterGroup{
    "inserter", "the inserter paper dialog",
    "usage: mfpctl inserter [--initial CODE] [--json]\n"
    "\n"
    "Calls GetInserterPaperSelected of libmirvale.so; the dialog is shown by the front end\n"
    "(MFP_UI).\n"
    "\n"
    "  --initial CODE  paper size code to preselect (default 0, Letter)\n"
    "  --json          one JSON object: result, code, faceDown\n"
    "\n"
    "exit: 0 chosen, 3 cancelled, 1 the library cannot be loaded, 2 wrong usage.\n",
    RunInserter};
MFPCTL_COMMAND_GROUP(kInserterGroup);

using TabPrintingExport = int (*)(int, char *, int *, int *, char *, const char *, const char *);
using InserterExport = int (*)(int *, int *, int);

bool ParseInt(const std::string &text, int &value)
{
    // strtol on an empty text leaves end at the terminator and yields 0, so without this check ""
    // would read as zero.
    if (text.empty()) return false;
    char *end = nullptr;
    errno = 0;
    // errno is cleared first so an out-of-range value reported as ERANGE is seen. The INT range
    // test catches values a wider long holds, such as "3000000000". Trailing characters ("12x")
    // fail the *end test; strtol itself accepts leading spaces and a sign.
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

// An option holding a number; false (and a usage error to report) when present but not a number.
bool TakeNumber(Arguments &args, const std::string &name, int &value)
{
    std::string text;
    // An absent option leaves value at the default the caller set and counts as success.
    if (!TakeOption(args, name, text)) return true;
    return ParseInt(text, value);
}

int RunTabs(const Arguments &arguments)
{
    // The Take calls work on a mutable copy. Whatever is left afterwards is checked as the single
    // PRINTER.
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool confirm = TakeFlag(args, "--confirm");
    std::string modeText, list, shiftText;
    int mode = 0, manufacturer = 0, cassette = 0;
    const bool hasMode = TakeOption(args, "--mode", modeText);
    const bool hasList = TakeOption(args, "--list", list);
    const bool hasShift = TakeOption(args, "--shift", shiftText);
    if (!TakeNumber(args, "--manufacturer", manufacturer))
        return UsageError(kTabsGroup, "--manufacturer takes a number");
    if (!TakeNumber(args, "--cassette", cassette)) return UsageError(kTabsGroup, "--cassette takes a number");
    // --mode is the one required option. It is checked after --manufacturer and --cassette, so
    // their usage errors are reported first.
    if (!hasMode || !ParseInt(modeText, mode)) return UsageError(kTabsGroup, "--mode takes a number");
    // The shift is copied into a buffer of MIRVALE_IMAGE_SHIFT_SIZE with its terminator, so at
    // most size - 1 characters fit. Longer text is refused here rather than cut short by the copy.
    if (hasShift && shiftText.size() >= MIRVALE_IMAGE_SHIFT_SIZE)
        return UsageError(kTabsGroup,
                          "--shift takes at most " + std::to_string(MIRVALE_IMAGE_SHIFT_SIZE - 1) + " characters");
    if (args.size() != 1 || args[0].empty()) return UsageError(kTabsGroup, "tabs takes one PRINTER");

    DriverLibrary mirvale("libmirvale.so");
    const auto call = mirvale.Find<TabPrintingExport>("TabPrinting");
    if (call == nullptr) return Failure("cannot call TabPrinting of " + mirvale.Path());
    // With --confirm every dialog the answers object sees is confirmed. Without it there is no
    // fill callback. The object must outlive the call, since its outcome and messages are read
    // afterwards.
    DialogAnswers answers(confirm ? DialogAnswers::Fill([](HWND) { return true; }) : nullptr);
    // The export receives no size for the tab list, so the buffer has MIRVALE_TAB_LIST_SIZE bytes.
    // It is zero-filled so it reads as an empty list if nothing is written.
    std::vector<char> tabList(MIRVALE_TAB_LIST_SIZE, '\0');
    char shift[MIRVALE_IMAGE_SHIFT_SIZE] = {};
    mfpcommon::CopyTextBounded(shift, sizeof shift, shiftText);
    // manufacturer and cassette go in as the dialog's starting values and come back overwritten
    // with what it ends with. An absent --shift or --list is passed as a null pointer. The
    // export's return value is not used.
    call(mode, tabList.data(), &manufacturer, &cassette, hasShift ? shift : nullptr, hasList ? list.c_str() : nullptr,
         args[0].c_str());
    const std::string written = tabList.data();
    // Whether the person confirmed comes only from the last outcome the answers object recorded.
    const bool confirmed = answers.LastOutcome() == DialogAnswers::Outcome::Confirmed;
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject()
            .Member("confirmed", confirmed)
            .Member("printer", args[0])
            .Member("list", written)
            .Member("manufacturer", manufacturer)
            .Member("cassette", cassette)
            .Key("shift")
            .StringOrNull(hasShift, shift);
        WriteMessages(out, answers.Messages());
        std::cout << out.EndObject().Text() << "\n";
    } else {
        std::cout << (confirmed ? "confirmed" : "cancelled") << "\n"
                  << "tab list:     " << (written.empty() ? "(none)" : written) << "\n"
                  << "manufacturer: " << manufacturer << "\n"
                  << "cassette:     " << cassette << "\n";
        if (hasShift) std::cout << "image shift:  " << shift << "\n";
    }
    // A message box outside the dialog reports that the device could not be asked.
    if (answers.MessagesOutsideDialogs() > 0 || answers.Refused() > 0) return kExitFailure;
    // A dialog not confirmed exits with kExitNo, the "cancelled" code of the help text.
    return confirmed ? kExitOk : kExitNo;
}

int RunInserter(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    int initial = 0;
    if (!TakeNumber(args, "--initial", initial)) return UsageError(kInserterGroup, "--initial takes a number");
    if (!args.empty()) return UsageError(kInserterGroup, "inserter takes no other arguments");

    DriverLibrary mirvale("libmirvale.so");
    const auto call = mirvale.Find<InserterExport>("GetInserterPaperSelected");
    if (call == nullptr) return Failure("cannot call GetInserterPaperSelected of " + mirvale.Path());
    // Clearing the automation handler leaves the dialog to the front end and the person, with no
    // automatic answer.
    MfpSetAutomationHandler(nullptr, nullptr);  // the front end shows the dialog
    int code = 0, faceDown = 0;
    // A result of 1 means a paper was chosen. Any other result is treated as cancelled, and code
    // and faceDown are then not reported.
    const int result = call(&code, &faceDown, initial);
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("result", result).Key("code");
        // code and faceDown are written as null unless a paper was chosen.
        result == 1 ? out.Int(code) : out.Null();
        out.Key("faceDown");
        result == 1 ? out.Int(faceDown) : out.Null();
        std::cout << out.EndObject().Text() << "\n";
    } else if (result == 1) {
        std::cout << "paper size code: " << code << "\nface down:       " << (faceDown ? "yes" : "no") << "\n";
    } else {
        std::cout << "cancelled\n";
    }
    // Every result other than 1 exits with kExitNo.
    return result == 1 ? kExitOk : kExitNo;
}

}  // namespace
