// The "mfpctl cups" commands: a sync shown as text or JSON, and the watch loop.
#include <signal.h>

#include <atomic>
#include <ctime>
#include <iostream>
#include <map>

#include "command.h"
#include "cups_module.h"
#include "tools/json/json_writer.h"
#include "queue_sync.h"
#include "queue_watch.h"

using mfpcups::QueueOutcome;

namespace {

std::atomic<bool> stopAsked{false};

void AskStop(int) { stopAsked = true; }

int Failure(const std::string &message)
{
    std::cerr << "mfpctl: " << message << "\n";
    return mfpctl::kExitFailure;
}

std::string Join(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

std::string Summary(const mfpcups::SyncReport &report)
{
    std::map<QueueOutcome::Action, int> counts;
    for (const QueueOutcome &outcome : report.outcomes) ++counts[outcome.action];
    std::string text;
    for (auto action : {QueueOutcome::Action::kAdded, QueueOutcome::Action::kUpdated, QueueOutcome::Action::kRemoved,
                        QueueOutcome::Action::kUnchanged, QueueOutcome::Action::kSkipped})
        text += (text.empty() ? "" : ", ") + std::to_string(counts[action]) + " " + mfpcups::ActionName(action);
    return text;
}

// One line per queue; unchanged ones only when all is wanted.
void PrintOutcomes(const mfpcups::SyncReport &report, bool unchangedToo, std::ostream &out)
{
    for (const QueueOutcome &outcome : report.outcomes) {
        if (outcome.action == QueueOutcome::Action::kUnchanged && !unchangedToo) continue;
        out << mfpcups::ActionName(outcome.action) << " " << outcome.queue;
        if (outcome.action == QueueOutcome::Action::kAdded)
            out << " (port " << outcome.port << ", driver " << outcome.driver << ")";
        if (outcome.action == QueueOutcome::Action::kUpdated) out << " (" << Join(outcome.changed) << ")";
        if (outcome.action == QueueOutcome::Action::kSkipped) out << ": " << outcome.reason;
        out << "\n";
    }
}

std::string ReportJson(const mfpcups::SyncReport &report)
{
    mfpjson::JsonWriter json;
    json.BeginObject()
        .Member("server", report.server)
        .Member("community", report.community)
        .Member("dryRun", report.dryRun)
        .Member("wrote", report.wrote);
    json.Key("queues").BeginArray();
    for (const QueueOutcome &outcome : report.outcomes) {
        json.BeginObject().Member("name", outcome.queue).Member("action", mfpcups::ActionName(outcome.action));
        const bool kept =
            outcome.action != QueueOutcome::Action::kRemoved && outcome.action != QueueOutcome::Action::kSkipped;
        json.Key("port").StringOrNull(kept, outcome.port);
        json.Key("driver").StringOrNull(kept, outcome.driver);
        json.Key("changed").BeginArray();
        for (const std::string &field : outcome.changed) json.String(field);
        json.EndArray();
        json.Key("reason").StringOrNull(!outcome.reason.empty(), outcome.reason);
        json.EndObject();
    }
    json.EndArray().Key("errors").BeginArray();
    for (const std::string &error : report.errors) json.String(error);
    return json.EndArray().EndObject().Text() + "\n";
}

int Sync(const mfpcups::CupsServer &server, const mfpctl::CupsRequest &request)
{
    mfpcups::CupsConnection connection;
    mfpcups::SyncReport report;
    std::string problem;
    if (!connection.Open(server, problem) ||
        !mfpcups::SyncWithCups(connection, server, request.dryRun, report, problem)) {
        if (request.json)
            std::cout << mfpjson::JsonWriter()
                             .BeginObject()
                             .Member("server", server.Text())
                             .Member("error", problem)
                             .EndObject()
                             .Text()
                      << "\n";
        return Failure(problem + "; nothing was changed");
    }
    if (request.json) {
        std::cout << ReportJson(report);
    } else {
        std::cout << "CUPS server " << report.server << (report.dryRun ? " (dry run: nothing is written)" : "") << "\n";
        PrintOutcomes(report, true, std::cout);
        std::cout << Summary(report) << (report.wrote || report.dryRun ? "" : "; nothing to write") << "\n";
    }
    for (const std::string &error : report.errors) std::cerr << "mfpctl: " << error << "\n";
    return report.errors.empty() ? mfpctl::kExitOk : mfpctl::kExitFailure;
}

std::string Now()
{
    char text[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

int Watch(const mfpcups::CupsServer &server)
{
    struct sigaction action {};
    action.sa_handler = AskStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    mfpcups::WatchHooks hooks;
    hooks.synced = [](const mfpcups::SyncReport &report) {
        std::cout << Now() << " synced: " << Summary(report) << "\n";
        PrintOutcomes(report, false, std::cout);
        for (const std::string &error : report.errors) std::cout << "error: " << error << "\n";
        std::cout.flush();
    };
    hooks.problem = [](const std::string &problem) { std::cerr << Now() << " " << problem << std::endl; };
    hooks.note = [](const std::string &note) { std::cout << Now() << " " << note << std::endl; };
    hooks.stopRequested = []() { return stopAsked.load(); };
    std::cout << Now() << " watching the queues of " << server.Text() << std::endl;
    mfpcups::WatchCupsQueues(server, hooks);
    std::cout << Now() << " stopped" << std::endl;
    return mfpctl::kExitOk;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int MfpctlCups(const mfpctl::CupsRequest &request)
{
    mfpcups::CupsServer server;
    std::string problem;
    if (!mfpcups::ChooseCupsServer(request.server, server, problem)) return Failure(problem);
    return request.watch ? Watch(server) : Sync(server, request);
}
