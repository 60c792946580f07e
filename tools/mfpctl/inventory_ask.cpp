/*
 * Asks one printer's device the inventory questions through the exports of two driver libraries,
 * and gathers the answers and each export's last error into an InventoryRow. Missing checks up
 * front that every export the asked questions need can be found. Ask runs the Address question
 * directly, then the device questions: HSP first, then the rest. If that first question ends in
 * ERROR_TIMEOUT, the rest run on one thread each, otherwise one after another. Each export's last
 * error is kept next to its value, so DeviceErrors, RowAnswered and the output code can tell an
 * answer from an unknown value.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "config_record.h"
#include "inventory_row.h"
#include "mirvale.h"
#include "policy_list.h"
#include "common/bounded_copy.h"

namespace mfpctl {

namespace {

using IpAddressExport = void (*)(char *, int, char *, int *, int *, int);
using FlagExport = int (*)(char *, char *, HANDLE);
using FeaturesExport = void (*)(char *, char *, char *, HANDLE);
using HspExport = int (*)(char *, char *, HANDLE, int *);
using BoxesExport = decltype(&GetBoxInfo);
using ConfigExport = int (*)(TOLSEN_DEVICE_CONFIG *, HANDLE, int, int *, char *);

// Copies the text with its terminating null into a mutable buffer, because the exports take char *
// rather than const char *.
std::vector<char> Writable(const std::string &text) { return std::vector<char>(text.begin(), text.end() + 1); }

// Calls one flag export with the printer name and brand code and returns its value together with
// the thread's last error afterwards. A lastError of 0 is what counts as answered.
FlagAnswer CallFlag(FlagExport function, const std::string &printer, const std::string &brand)
{
    auto name = Writable(printer);
    auto code = Writable(brand);
    SetLastError(ERROR_INTERNAL_ERROR);  // an export that forgot the rule does not read as answered
    FlagAnswer answer;
    // The last argument is always passed as nullptr here.
    answer.value = function(name.data(), code.data(), nullptr);
    answer.lastError = GetLastError();
    return answer;
}

// The last errors a device question left in the row (0 for an answer), one per export.
std::vector<DWORD> DeviceErrors(const InventoryRow &row, Question question)
{
    // Address and Count have no device error and fall through to the final {0}. Policies give one
    // entry per policy, so a row with five policies yields five errors.
    switch (question) {
    case Question::Model: return {row.model.lastError};
    case Question::Features: return {row.featuresError};
    case Question::Policies: {
        std::vector<DWORD> errors;
        for (const FlagAnswer &policy : row.policies) errors.push_back(policy.lastError);
        return errors;
    }
    case Question::Hsp: return {row.hsp.lastError};
    // A box list that was read reports 0 even if the export left a nonzero last error, matching
    // how boxesRead is derived.
    case Question::Boxes: return {row.boxesRead ? 0 : row.boxesError};
    case Question::Config:
        // A failed model-name lookup is reported first, because without it the configuration
        // export was never called.
        if (row.deviceModel && row.deviceModel->error != 0) return {row.deviceModel->error};
        // No model code means the export was skipped, so this reports 0. Otherwise the export's
        // last error counts when the result is not TOLSEN_CFG_DONE or the error is nonzero.
        return {row.modelCode && (row.configResult != TOLSEN_CFG_DONE || row.configError != 0) ? row.configError : 0};
    case Question::Address:
    case Question::Count: break;
    }
    return {0};
}

}  // namespace

// These names are the words that --only accepts and the keys of the question set.
const char *QuestionName(Question question)
{
    switch (question) {
    case Question::Address: return "address";
    case Question::Model: return "model";
    case Question::Features: return "features";
    case Question::Policies: return "policies";
    case Question::Hsp: return "hsp";
    case Question::Boxes: return "boxes";
    case Question::Config: return "config";
    case Question::Count: break;
    }
    return "";
}

// Both libraries are named once here, and every Find below goes through these two members.
InventoryExports::InventoryExports() : mirvale_("libmirvale.so"), tolsen_("libtolsen.so") {}

// Collects the (library, export) pairs the asked questions need, in question order. It returns a
// message naming the first one that cannot be found, or an empty string when all are there.
// Policies add one export per entry of Policies().
std::string InventoryExports::Missing(const QuestionSet &questions) const
{
    auto needs = [&](Question question) { return questions[static_cast<size_t>(question)]; };
    std::vector<std::pair<const DriverLibrary *, const char *>> wanted;
    if (needs(Question::Address)) wanted.emplace_back(&tolsen_, "GetIPAddress");
    if (needs(Question::Model)) wanted.emplace_back(&mirvale_, "GetMFPModel");
    if (needs(Question::Features)) wanted.emplace_back(&mirvale_, "AbvPrinterCheck");
    if (needs(Question::Policies))
        for (const Policy &policy : Policies()) wanted.emplace_back(&mirvale_, policy.exportName);
    if (needs(Question::Hsp)) wanted.emplace_back(&mirvale_, "GetHSPStatusEx");
    if (needs(Question::Boxes)) wanted.emplace_back(&mirvale_, "GetBoxInfo");
    if (needs(Question::Config)) wanted.emplace_back(&tolsen_, "GetQX4DeviceCfgEx");
    for (const auto &[library, name] : wanted)
        if (library->Find<void *>(name) == nullptr)
            return std::string("cannot call ") + name + " of " + library->Path();
    return {};
}

void InventoryExports::AskPolicy(size_t policy, InventoryRow &row, const std::string &brand) const
{
    // Writes only row.policies[policy], which lets Ask run several policies at once on separate
    // threads.
    row.policies[policy] = CallFlag(mirvale_.Find<FlagExport>(Policies()[policy].exportName), row.printer, brand);
}

void InventoryExports::AskOne(Question question, InventoryRow &row, const std::string &brand,
                              std::optional<int> forcedModel) const
{
    switch (question) {
    case Question::Address: {
        auto name = Writable(row.printer);
        // The buffer is zeroed so that a name the export does not fill reads as empty, and an
        // empty address is what RowAnswered treats as unknown.
        char address[260] = {};
        int ipv6 = 0;
        int ipx = 0;
        // The brand is passed as a number here, via atoi, while the mirvale exports take it as
        // text.
        tolsen_.Find<IpAddressExport>("GetIPAddress")(name.data(), std::atoi(brand.c_str()), address, &ipv6, &ipx, 1);
        // strnlen stops at the buffer end, so an address filling all 260 bytes with no null is
        // still read within bounds.
        row.address.assign(address, strnlen(address, sizeof address));
        row.ipv6 = ipv6 != 0;
        row.ipx = ipx != 0;
        break;
    }
    case Question::Model: row.model = CallFlag(mirvale_.Find<FlagExport>("GetMFPModel"), row.printer, brand); break;
    case Question::Features: {
        auto name = Writable(row.printer);
        auto code = Writable(brand);
        // With strnlen below, a code filling all five bytes with no terminator is kept as five
        // characters.
        char features[5] = {};
        SetLastError(ERROR_INTERNAL_ERROR);
        mirvale_.Find<FeaturesExport>("AbvPrinterCheck")(name.data(), code.data(), features, nullptr);
        row.featuresError = GetLastError();
        row.featureCode.assign(features, strnlen(features, sizeof features));
        break;
    }
    case Question::Policies:
        for (size_t policy = 0; policy < row.policies.size(); ++policy) AskPolicy(policy, row, brand);
        break;
    case Question::Hsp: {
        auto name = Writable(row.printer);
        auto code = Writable(brand);
        SetLastError(ERROR_INTERNAL_ERROR);
        row.hsp.value = mirvale_.Find<HspExport>("GetHSPStatusEx")(name.data(), code.data(), nullptr, nullptr);
        row.hsp.lastError = GetLastError();
        break;
    }
    case Question::Boxes: {
        auto name = Writable(row.printer);
        // The export hands back a linked list. Every entry is released with GlobalFree, and the
        // loop reads next before freeing the entry it came from.
        MIRVALE_BOX_ENTRY *list = nullptr;
        SetLastError(ERROR_INTERNAL_ERROR);
        row.boxResult = mirvale_.Find<BoxesExport>("GetBoxInfo")(name.data(), std::atoi(brand.c_str()), &list, nullptr);
        row.boxesError = GetLastError();
        for (MIRVALE_BOX_ENTRY *entry = list; entry != nullptr;) {
            MIRVALE_BOX_ENTRY *next = entry->next;
            if (next != nullptr) ++row.boxCount;
            GlobalFree(entry);
            entry = next;
        }
        // The list counts as read when the result is non-negative or the last error is
        // ERROR_SUCCESS. Either one is enough.
        row.boxesRead = row.boxResult >= 0 || row.boxesError == ERROR_SUCCESS;
        break;
    }
    case Question::Config: {
        // A forced model code replaces the model-table lookup entirely, so deviceModel stays unset
        // on that path.
        if (forcedModel) {
            row.modelCode = forcedModel;
        } else {
            row.deviceModel = FindDeviceModel(row.printer);
            row.modelCode = row.deviceModel->modelCode;
            // With no model code from the table, the export is not called and configResult keeps
            // its initial value.
            if (!row.modelCode) break;
        }
        // The printer name is copied within the record's fixed field size, and the model code is
        // set before the call that fills the rest of the record.
        mfpcommon::CopyTextBounded(row.record.printerName, sizeof row.record.printerName, row.printer);
        row.record.modelCode = *row.modelCode;
        int latch = 0;
        // This export's error is cleared to 0 rather than primed with ERROR_INTERNAL_ERROR. Its
        // success is judged together with configResult.
        SetLastError(0);
        row.configResult = tolsen_.Find<ConfigExport>("GetQX4DeviceCfgEx")(&row.record, nullptr, 0, &latch, nullptr);
        row.configError = GetLastError();
        break;
    }
    case Question::Count: break;
    }
}

// Builds one row: it records what was asked, runs the questions, works out whether the device is
// silent, and measures the elapsed wall time.
InventoryRow InventoryExports::Ask(const std::string &printer, const QuestionSet &questions, const std::string &brand,
                                   std::optional<int> forcedModel) const
{
    const auto started = std::chrono::steady_clock::now();
    InventoryRow row;
    row.printer = printer;
    row.asked = questions;
    // HSP first: its export keeps the library's short default timeout, so a device that does not
    // answer is found out soonest.
    std::vector<Question> deviceQuestions;
    // Example with every question asked: Address runs at once, and the device order becomes Hsp,
    // Model, Features, Policies, Boxes, Config.
    if (questions[static_cast<size_t>(Question::Hsp)]) deviceQuestions.push_back(Question::Hsp);
    for (size_t i = 0; i < kQuestionCount; ++i) {
        const auto question = static_cast<Question>(i);
        if (!questions[i] || question == Question::Hsp) continue;
        if (question == Question::Address)
            AskOne(question, row, brand, forcedModel);  // no device request: the name services only
        else
            deviceQuestions.push_back(question);
    }
    if (!deviceQuestions.empty()) {
        AskOne(deviceQuestions.front(), row, brand, forcedModel);
        // Only the first device question decides the mode. A timeout there switches the remaining
        // questions to running in parallel, so a silent device waits roughly one timeout, not one
        // per question.
        if (DeviceErrors(row, deviceQuestions.front()).front() == ERROR_TIMEOUT) {
            // Each question (and each policy) writes only its own members of the row.
            std::vector<std::thread> askers;
            for (size_t i = 1; i < deviceQuestions.size(); ++i) {
                if (deviceQuestions[i] != Question::Policies) {
                    // The lambdas capture row, deviceQuestions and brand by reference. This is
                    // sound only because every thread is joined before those locals go away.
                    askers.emplace_back([&, i] { AskOne(deviceQuestions[i], row, brand, forcedModel); });
                    continue;
                }
                // Policies are split one thread per policy. With five policies and every question
                // asked, that makes 4 question threads plus 5 policy threads, 9 in all.
                for (size_t policy = 0; policy < row.policies.size(); ++policy)
                    askers.emplace_back([&, policy] { AskPolicy(policy, row, brand); });
            }
            for (std::thread &asker : askers) asker.join();
        } else {
            for (size_t i = 1; i < deviceQuestions.size(); ++i) AskOne(deviceQuestions[i], row, brand, forcedModel);
        }
        // A device is silent only if every error of every device question, each policy included,
        // is ERROR_TIMEOUT. One real answer or any other error clears it.
        row.silent = true;
        for (Question question : deviceQuestions)
            for (DWORD error : DeviceErrors(row, question)) row.silent = row.silent && error == ERROR_TIMEOUT;
    }
    // Measured on steady_clock, so a change of the wall clock during the questions does not skew
    // the seconds.
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return row;
}

// True only when every asked question has a known value, by the same tests the output code uses
// for "unknown".
bool RowAnswered(const InventoryRow &row)
{
    if (row.Asked(Question::Address) && row.address.empty()) return false;
    if (row.Asked(Question::Model) && row.model.lastError != 0) return false;
    if (row.Asked(Question::Features) && row.featuresError != 0) return false;
    if (row.Asked(Question::Policies))
        for (const FlagAnswer &policy : row.policies)
            if (policy.lastError != 0 || policy.value < 0) return false;
    if (row.Asked(Question::Hsp) && row.hsp.lastError != 0) return false;
    if (row.Asked(Question::Boxes) && !row.boxesRead) return false;
    // The configuration needs a model code, a TOLSEN_CFG_DONE result, and more than the probe
    // answer.
    if (row.Asked(Question::Config) && (!row.modelCode || row.configResult != TOLSEN_CFG_DONE ||
                                        AnsweredOnlyTheProbe(row.configResult, row.configError)))
        return false;
    return true;
}

}  // namespace mfpctl
