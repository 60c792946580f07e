// mfpctl config: the device's configuration as the driver reads it (GetQX4DeviceCfgEx of
// libtolsen.so), field by field, or the record's bytes.
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "config_record.h"
#include "model_code.h"
#include "device_question.h"
#include "dialog_answers.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "record_fields.h"
#include "tolsen.h"
#include "common/bounded_copy.h"

using namespace mfpctl;

namespace {

int RunConfig(const Arguments &arguments);

const CommandGroup kConfigGroup{
    "config", "the device's configuration as the driver reads it",
    "usage: mfpctl config PRINTER [--model N] [--no-dialog] [--json | --raw]\n"
    "\n"
    "Calls GetQX4DeviceCfgEx of libtolsen.so for the printer and prints the device\n"
    "configuration record it fills, field by field. The progress dialog is shown through the\n"
    "front end in use; an address-search question is answered with its default button (Yes).\n"
    "\n"
    "Without --model the model code is found in the model table: the code one of whose rows\n"
    "occurs in the model name the device reports; when none does, the command says so.\n"
    "\n"
    "  --model N     the driver's model code in the record, instead of the one found\n"
    "  --no-dialog   retrieve without any window (no progress dialog, no address search)\n"
    "  --json        one JSON object: printer, modelName (the device's, null with --model), model\n"
    "                (null when none was found), result, error, record (fields by name), messages\n"
    "  --raw         the record's 673 bytes in hex, 16 a line with their offsets\n"
    "\n"
    "A device that answers the first object but none after it leaves its fields \"unknown\".\n"
    "\n"
    "exit: 0 retrieved, 1 the device did not answer (or answered only the first object, or the\n"
    "     retrieval was cancelled), no model code matches the device's model name, the library\n"
    "     is not loadable, 2 wrong usage.\n",
    RunConfig};

MFPCTL_COMMAND_GROUP(kConfigGroup);

using ConfigExport = int (*)(TOLSEN_DEVICE_CONFIG *, HANDLE, int, int *, char *);

std::mutex messagesMutex;
std::vector<std::string> messages;

// The progress dialog is left to the library's worker, which ends it; message boxes get their
// default button and are reported.
void CALLBACK AnswerModal(HWND modal, void *)
{
    MFP_MODAL_INFO info{};
    if (!MfpGetModalInfo(modal, &info) || info.kind != MFP_MODAL_MESSAGEBOX) return;
    std::lock_guard lock(messagesMutex);
    messages.push_back(std::string(info.caption) + ": " + info.text);
    std::cerr << "mfpctl: message box: " << messages.back() << "\n";
    MfpAutomationPressEnter(modal);
}

bool ParseModel(const std::string &text, int32_t &model)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -2147483647L || value > 2147483647L) return false;
    model = static_cast<int32_t>(value);
    return true;
}

void PrintRaw(const TOLSEN_DEVICE_CONFIG &record)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record);
    for (size_t offset = 0; offset < sizeof record; offset += 16) {
        std::printf("%04zx ", offset);
        for (size_t i = offset; i < offset + 16 && i < sizeof record; ++i) std::printf(" %02x", bytes[i]);
        std::printf("\n");
    }
}

// The device's model name could not be read, or it matches no row of the model table.
int ReportNoModel(const std::string &printer, const DeviceModel &found, bool json)
{
    const std::string reason = NoModelReason(found);
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject()
            .Member("printer", printer)
            .Key("modelName")
            .StringOrNull(found.error == 0, found.name)
            .Key("model")
            .Null()
            .Key("result")
            .Null()
            .Member("error", reason)
            .Key("record")
            .Null();
        WriteMessages(out, messages);
        std::cout << out.EndObject().Text() << "\n";
    } else {
        std::cout << "configuration unknown (" << reason << (found.error == 0 ? "; give one with --model" : "")
                  << ")\n";
    }
    return kExitFailure;
}

void PrintFields(const TOLSEN_DEVICE_CONFIG &record, bool deviceRead)
{
    std::cout << std::left << std::setw(20) << "printerName" << record.printerName << "\n";
    for (const auto &field : RecordFields()) {
        if (!ShownField(field)) continue;
        std::cout << std::left << std::setw(20) << field.name;
        if (field.fromDevice && !deviceRead)
            std::cout << "unknown\n";
        else
            std::cout << FieldValue(record, field) << "\n";
    }
}

int RunConfig(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool raw = TakeFlag(args, "--raw");
    const bool quiet = TakeFlag(args, "--no-dialog");
    std::string modelText;
    int32_t model = 0;
    const bool forced = TakeOption(args, "--model", modelText);
    if (forced && !ParseModel(modelText, model))
        return UsageError(kConfigGroup, "--model needs a decimal number, not '" + modelText + "'");
    if (json && raw) return UsageError(kConfigGroup, "--json and --raw exclude each other");
    if (args.size() != 1) return UsageError(kConfigGroup, args.empty() ? "which printer?" : "one printer name only");
    if (!args[0].empty() && args[0][0] == '-') return UsageError(kConfigGroup, "unknown option '" + args[0] + "'");
    const std::string printer = args[0];
    if (printer.size() > 260) return Failure("printer name longer than 260 characters");

    std::optional<DeviceModel> found;
    if (!forced) {
        found = FindDeviceModel(printer);
        if (found->error != 0 || !found->modelCode) return ReportNoModel(printer, *found, json);
        model = *found->modelCode;
    }

    DriverLibrary tolsen("libtolsen.so");
    const auto retrieve = tolsen.Find<ConfigExport>("GetQX4DeviceCfgEx");
    if (retrieve == nullptr) return Failure("cannot call GetQX4DeviceCfgEx of " + tolsen.Path());
    MfpSetAutomationHandler(AnswerModal, nullptr);

    TOLSEN_DEVICE_CONFIG record{};
    mfpcommon::CopyTextBounded(record.printerName, sizeof record.printerName, printer);
    record.modelCode = model;
    int latch = 0;
    SetLastError(0);
    const int result = retrieve(&record, nullptr, quiet ? 0 : 1, &latch, nullptr);
    const DWORD error = GetLastError();
    const std::string reason = result == TOLSEN_CFG_CANCELLED ? "cancelled" : DeviceErrorReason(error);
    const bool probeOnly = AnsweredOnlyTheProbe(result, error);

    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject()
            .Member("printer", printer)
            .Key("modelName")
            .StringOrNull(found.has_value(), found ? found->name : "")
            .Key("model")
            .Int(model)
            .Member("result", result)
            .Key("error")
            .StringOrNull(result != TOLSEN_CFG_DONE || probeOnly, reason)
            .Key("record");
        if (result == TOLSEN_CFG_DONE)
            WriteRecord(out, record, !probeOnly);
        else
            out.Null();
        WriteMessages(out, messages);
        std::cout << out.EndObject().Text() << "\n";
    } else if (result != TOLSEN_CFG_DONE) {
        std::cout << "configuration unknown (device did not answer: " << reason << ")\n";
    } else if (raw) {
        PrintRaw(record);
        if (probeOnly) std::cerr << "mfpctl: only the probe was answered (" << reason << ")\n";
    } else {
        if (found) std::cout << FoundModelLine(*found) << "\n";
        if (probeOnly)
            std::cout << "device values unknown (device did not answer: " << reason << "; only the probe was)\n";
        PrintFields(record, !probeOnly);
    }
    return result == TOLSEN_CFG_DONE && !probeOnly ? kExitOk : kExitFailure;
}

}  // namespace
