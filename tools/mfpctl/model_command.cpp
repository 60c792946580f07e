// mfpctl model: whether the printer's device is one of the listed device families (GetMFPModel).
#include <iostream>

#include "device_question.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

int RunModel(const Arguments &arguments);

const CommandGroup kModelGroup{
    "model", "whether the printer's device is of a listed family",
    "usage: mfpctl model PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetMFPModel of libmirvale.so for the printer: 1 when the device's sysObjectID names\n"
    "one of the listed device families, 0 otherwise; \"unknown (device did not answer: ...)\"\n"
    "when the device could not be asked.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, model, listedFamily (null when unknown; then lastError\n"
    "             and reason), messages\n"
    "\n"
    "exit: 0 listed family, 3 not listed, 1 unknown, printer or device address not found,\n"
    "     library not loadable, 2 wrong usage.\n",
    RunModel};

MFPCTL_COMMAND_GROUP(kModelGroup);

int RunModel(const Arguments &arguments)
{
    QuestionLine line;
    // ParseQuestionLine fills line from the arguments. Any code but kExitOk, such as a usage
    // error, ends the command with that code.
    if (const int code = ParseQuestionLine(kModelGroup, arguments, line); code != kExitOk) return code;
    // The printer address is checked before the library is loaded, so an unknown printer never
    // reaches GetMFPModel.
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;
    DriverLibrary mirvale("libmirvale.so");
    ExportAnswer model;
    if (!CallFlagExport(mirvale, "GetMFPModel", line, model))
        return Failure("cannot call GetMFPModel of " + mirvale.Path());
    // Only a zero last error makes the value the device's. Otherwise the value is not judged, and
    // listedFamily is null.
    const bool known = model.lastError == 0;
    mfpjson::JsonWriter json;
    // The object is built even without --json but printed only with it. listedFamily is true only
    // for value 1.
    json.BeginObject().Member("printer", line.printer).Member("model", model.value).Key("listedFamily");
    if (known)
        json.Bool(model.value == 1);
    else
        json.Null().Key("lastError").Unsigned(model.lastError).Member("reason", DeviceErrorReason(model.lastError));
    AddMessages(json);
    if (line.json)
        std::cout << json.EndObject().Text() << "\n";
    else if (!known)
        std::cout << "model " << UnknownState(model.lastError) << "\n";
    else
        std::cout << "model " << model.value
                  << (model.value == 1 ? " (listed device family)" : " (not a listed family)") << "\n";
    // An unknown answer exits with 1 before the value is looked at. Value 1 gives 0, and any other
    // value, not only 0, gives kExitNo.
    if (!known) return kExitFailure;
    return model.value == 1 ? kExitOk : kExitNo;
}

}  // namespace
