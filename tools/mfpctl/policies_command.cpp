// mfpctl policies: the device's five policy flags (IsDeptCodeEnforced and its siblings).
#include <iomanip>
#include <iostream>
#include <thread>
#include <vector>

#include "device_question.h"
#include "tools/json/json_writer.h"
#include "policy_list.h"

using namespace mfpctl;

namespace {

int RunPolicies(const Arguments &arguments);

const CommandGroup kPoliciesGroup{
    "policies", "the policy flags of the printer's device",
    "usage: mfpctl policies PRINTER [--policy NAME] [--brand N] [--json]\n"
    "\n"
    "Calls the policy exports of libmirvale.so for the printer, all at once from threads, and\n"
    "prints each flag: on, off, or \"unknown (device did not answer: ...)\" with the reason, when\n"
    "the value the export returned stands in for a failed read. A message the exports show is\n"
    "reported once, however many of them show it.\n"
    "\n"
    "  --policy NAME  ask one policy only: dept-code, user-account, confirm-dialog, black-free,\n"
    "                 private-password\n"
    "  --brand N      brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json         one JSON object: printer, policies (name, export, value, state; lastError and\n"
    "                 reason when unknown), messages\n"
    "\n"
    "exit: with --policy 0 on, 3 off; without, 0 when every flag was read. 1 a flag could not be\n"
    "     read (unknown, or the connection-failure message was shown), printer or device address\n"
    "     not found,\n"
    "     library not loadable; 2 wrong usage.\n",
    RunPolicies};

MFPCTL_COMMAND_GROUP(kPoliciesGroup);

int RunPolicies(const Arguments &arguments)
{
    Arguments args = arguments;
    std::string only;
    // --policy is taken out before ParseQuestionLine sees the arguments. Without it, every policy
    // of the table is asked, in table order.
    const bool single = TakeOption(args, "--policy", only);
    std::vector<Policy> asked;
    for (const Policy &policy : Policies())
        if (!single || only == policy.name) asked.push_back(policy);
    // asked is empty only when --policy names no policy of the table.
    if (asked.empty()) return UsageError(kPoliciesGroup, "no policy named '" + only + "'");
    QuestionLine line;
    if (const int code = ParseQuestionLine(kPoliciesGroup, args, line); code != kExitOk) return code;
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;

    DriverLibrary mirvale("libmirvale.so");
    // Every export is looked up before any thread starts, so a missing one fails before the device
    // is asked at all.
    for (const Policy &policy : asked)
        if (mirvale.Find<void *>(policy.exportName) == nullptr)
            return Failure(std::string("cannot call ") + policy.exportName + " of " + mirvale.Path());
    // The flags are asked all at once, each on its own thread, so a silent device costs one
    // export's timeout instead of the sum of them.
    std::vector<ExportAnswer> answers(asked.size());
    {
        // answers was sized before any thread starts, so each thread writes only its own element
        // and none moves while they run. The lambda takes i by value and the rest by reference.
        std::vector<std::thread> askers;
        for (size_t i = 0; i < asked.size(); ++i)
            askers.emplace_back([&, i] { CallFlagExport(mirvale, asked[i].exportName, line, answers[i]); });
        // All threads are joined before answers is read. Leaving the block with a thread still
        // joinable would terminate the program.
        for (std::thread &asker : askers) asker.join();
    }

    bool allRead = true;
    mfpjson::JsonWriter json;
    json.BeginObject().Member("printer", line.printer).Key("policies").BeginArray();
    for (size_t i = 0; i < asked.size(); ++i) {
        const ExportAnswer &answer = answers[i];
        // A value that stands in for a failed read is not the device's: it is shown as unknown.
        const bool known = answer.lastError == 0 && answer.value >= 0;
        allRead = allRead && known;
        // The terminal line shows the reason when there is a last error. The JSON state says just
        // "unknown" and adds lastError and reason.
        const std::string state = answer.lastError != 0 ? UnknownState(answer.lastError) : PolicyState(answer.value);
        json.BeginObject()
            .Member("name", asked[i].name)
            .Member("export", asked[i].exportName)
            .Member("value", answer.value)
            .Member("state", answer.lastError != 0 ? "unknown" : PolicyState(answer.value));
        if (answer.lastError != 0)
            json.Key("lastError").Unsigned(answer.lastError).Member("reason", DeviceErrorReason(answer.lastError));
        json.EndObject();
        if (!line.json)
            std::cout << std::left << std::setw(17) << asked[i].name << std::setw(11)
                      << (state.size() < 11 ? state : state + " ") << asked[i].label << "\n";
    }
    json.EndArray();
    AddMessages(json);
    if (line.json) std::cout << json.EndObject().Text() << "\n";
    // A connection-failure message means the flags could not be asked, whatever they say.
    if (!allRead || !DriverLibrary::ShownMessages().empty()) return kExitFailure;
    // With --policy, answers[0] is the one flag asked: 0 gives kExitNo and any other read value
    // gives kExitOk. Without --policy, every flag read exits 0.
    return single && answers[0].value == 0 ? kExitNo : kExitOk;
}

}  // namespace
