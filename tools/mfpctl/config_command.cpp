// mfpctl config: the device's configuration as the driver reads it (GetQX4DeviceCfgEx of
// libtolsen.so), field by field, or the record's bytes.
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "command.h"
#include "device_question.h"
#include "dialog_answers.h"
#include "driver_library.h"
#include "json.h"
#include "printer_access.h"
#include "record_fields.h"
#include "tolsen.h"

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
    "  --model N     the driver's model code in the record (default 0)\n"
    "  --no-dialog   retrieve without any window (no progress dialog, no address search)\n"
    "  --json        one JSON object: printer, model, result, error, record (fields by name), messages\n"
    "  --raw         the record's 673 bytes in hex, 16 a line with their offsets\n"
    "\n"
    "A device that answers the first object but none after it leaves its fields \"unknown\".\n"
    "\n"
    "exit: 0 retrieved, 1 the device did not answer (or answered only the first object, or the\n"
    "     retrieval was cancelled), the library is not loadable, 2 wrong usage.\n",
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

bool Printable(const mfpctl::RecordField &field)
{
    return field.size <= 4 && std::strncmp(field.name, "reserved", 8) != 0;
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

// deviceRead false: the device answered the probe and nothing after it, so the fields it would
// have filled are unknown (null) rather than the caller's zeros.
void WriteRecord(JsonWriter &json, const TOLSEN_DEVICE_CONFIG &record, bool deviceRead)
{
    json.BeginObject()
        .Key("printerName")
        .String(std::string_view(record.printerName, strnlen(record.printerName, sizeof record.printerName)));
    for (const auto &field : mfpctl::RecordFields()) {
        if (!Printable(field)) continue;
        json.Key(field.name);
        if (field.fromDevice && !deviceRead)
            json.Null();
        else
            json.Int(mfpctl::FieldValue(record, field));
    }
    json.EndObject();
}

void PrintFields(const TOLSEN_DEVICE_CONFIG &record, bool deviceRead)
{
    std::cout << std::left << std::setw(20) << "printerName" << record.printerName << "\n";
    for (const auto &field : mfpctl::RecordFields()) {
        if (!Printable(field)) continue;
        std::cout << std::left << std::setw(20) << field.name;
        if (field.fromDevice && !deviceRead)
            std::cout << "unknown\n";
        else
            std::cout << mfpctl::FieldValue(record, field) << "\n";
    }
}

int RunConfig(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool raw = TakeFlag(args, "--raw");
    const bool quiet = TakeFlag(args, "--no-dialog");
    std::string modelText = "0";
    int32_t model = 0;
    if (TakeOption(args, "--model", modelText) && !ParseModel(modelText, model))
        return UsageError(kConfigGroup, "--model needs a decimal number, not '" + modelText + "'");
    if (json && raw) return UsageError(kConfigGroup, "--json and --raw exclude each other");
    if (args.size() != 1) return UsageError(kConfigGroup, args.empty() ? "which printer?" : "one printer name only");
    if (!args[0].empty() && args[0][0] == '-') return UsageError(kConfigGroup, "unknown option '" + args[0] + "'");
    const std::string printer = args[0];
    if (printer.size() > 260) return Failure("printer name longer than 260 characters");

    DriverLibrary tolsen("libtolsen.so");
    const auto retrieve = tolsen.Find<ConfigExport>("GetQX4DeviceCfgEx");
    if (retrieve == nullptr) return Failure("cannot call GetQX4DeviceCfgEx of " + tolsen.Path());
    MfpSetAutomationHandler(AnswerModal, nullptr);

    TOLSEN_DEVICE_CONFIG record{};
    std::memcpy(record.printerName, printer.data(), printer.size());
    record.modelCode = model;
    int latch = 0;
    SetLastError(0);
    const int result = retrieve(&record, nullptr, quiet ? 0 : 1, &latch, nullptr);
    const DWORD error = GetLastError();
    const std::string reason = result == TOLSEN_CFG_CANCELLED ? "cancelled" : DeviceErrorReason(error);
    // A result of 1 with a last error: the device answered the probe but none of the objects
    // after it.
    const bool probeOnly = result == TOLSEN_CFG_DONE && error != ERROR_SUCCESS;

    if (json) {
        JsonWriter out;
        out.BeginObject()
            .Member("printer", printer)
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
        if (probeOnly)
            std::cout << "device values unknown (device did not answer: " << reason << "; only the probe was)\n";
        PrintFields(record, !probeOnly);
    }
    return result == TOLSEN_CFG_DONE && !probeOnly ? kExitOk : kExitFailure;
}

}  // namespace
