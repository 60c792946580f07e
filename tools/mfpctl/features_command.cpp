// mfpctl features: the device's two feature letters (AbvPrinterCheck).
#include <iostream>

#include "device_question.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

int RunFeatures(const Arguments &arguments);

const CommandGroup kFeaturesGroup{
    "features", "the feature code of the printer's device",
    "usage: mfpctl features PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls AbvPrinterCheck of libmirvale.so for the printer and prints its feature code:\n"
    "'f', then t/f for feature F, 'm', then t/f for feature M; \"unknown (device did not\n"
    "answer: ...)\" when an object could not be read.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, code, F, M (null when unknown; then lastError and\n"
    "             reason), messages\n"
    "\n"
    "exit: 0 code printed, 1 unknown, printer or device address not found, library not loadable,\n"
    "     2 wrong usage.\n",
    RunFeatures};

MFPCTL_COMMAND_GROUP(kFeaturesGroup);

// Parses PRINTER and --brand, makes sure a device address for the printer exists, then calls
// AbvPrinterCheck with a four-letter code buffer.
int RunFeatures(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kFeaturesGroup, arguments, line); code != kExitOk) return code;
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;
    DriverLibrary mirvale("libmirvale.so");
    auto abvPrinterCheck = mirvale.Find<void (*)(char *, char *, char *, HANDLE)>("AbvPrinterCheck");
    if (abvPrinterCheck == nullptr) return Failure("cannot call AbvPrinterCheck of " + mirvale.Path());
    std::string printer = line.printer;
    std::string brand = line.brand;
    // Four letters plus a terminator; zeroed, so a call that writes nothing leaves "" and both
    // features false.
    char code[5] = {};
    // The seeded error stays set unless the export changes it, so only an explicit 0 makes the
    // code count as known.
    SetLastError(ERROR_INTERNAL_ERROR);
    abvPrinterCheck(printer.data(), brand.data(), code, nullptr);
    const DWORD lastError = GetLastError();
    // The letters at index 1 and 3 are the answers: "ftmf" gives F yes and M no.
    const bool f = code[1] == 't';
    const bool m = code[3] == 't';
    mfpjson::JsonWriter json;
    json.BeginObject().Member("printer", line.printer).Member("code", code);
    // When the device did not answer, F and M are null rather than false, and the raw code is
    // still written.
    if (lastError == 0)
        json.Member("F", f).Member("M", m);
    else
        json.Key("F")
            .Null()
            .Key("M")
            .Null()
            .Key("lastError")
            .Unsigned(lastError)
            .Member("reason", DeviceErrorReason(lastError));
    // The JSON is built even for text output, but it is printed only with --json.
    AddMessages(json);
    if (line.json)
        std::cout << json.EndObject().Text() << "\n";
    else if (lastError != 0)
        std::cout << "features " << UnknownState(lastError) << "\n";
    else
        std::cout << "features " << code << "\nF " << (f ? "yes" : "no") << "\nM " << (m ? "yes" : "no") << "\n";
    return lastError == 0 ? kExitOk : kExitFailure;
}

}  // namespace
