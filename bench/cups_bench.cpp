// Syncing the root with a CUPS server of 500 queues (socket, lpd, ipp and usb devices, 250
// hosts): the first sync into an empty root, a sync that finds nothing to do, and the whole
// "mfpctl cups sync" process that finds nothing to do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cups_daemon.h"
#include "queue_sync.h"

namespace {

// Both the number of queues written to printers.conf and the number a sync into an empty root must
// report as added.
constexpr int kQueues = 500;

std::string DeviceUri(int i)
{
    const std::string host = "10.2." + std::to_string(i / 250) + "." + std::to_string(i % 250 / 2 + 1);
    switch (i % 10) {
    case 7: return "lpd://" + host + "/queue" + std::to_string(i % 3);
    case 8: return "ipp://" + host + ":631/ipp/print";
    case 9: return "usb://VARNAK/Lumora%20940?serial=" + std::to_string(i);
    // Only odd i reach this case with a port suffix, so socket queues alternate between the
    // default port and :9101.
    default: return "socket://" + host + (i % 2 ? ":9101" : "");
    }
}

// One private cupsd with the queues in its printers.conf, written while it is stopped.
mfptest::CupsDaemon &Server()
{
    // The lambda runs once, on the first call; the file is written between Stop and Start so the
    // daemon starts with all the queues.
    static std::unique_ptr<mfptest::CupsDaemon> server = [] {
        auto daemon = std::make_unique<mfptest::CupsDaemon>();
        daemon->Stop();
        std::ofstream conf(daemon->ServerRoot() / "printers.conf");
        for (int i = 0; i < kQueues; ++i)
            conf << "<Printer Lumora-" << 1000 + i << ">\nInfo Floor " << i % 12 << "\nLocation Building " << i % 5
                 << "\nMakeModel VARNAK Lumora " << 900 + i % 4 * 10 << "\nDeviceURI " << DeviceUri(i)
                 << "\nState Idle\nType 4\nAccepting Yes\n</Printer>\n";
        // Closing flushes the file before the daemon starts and reads it.
        conf.close();
        daemon->Start();
        return daemon;
    }();
    return *server;
}

std::string NewRoot()
{
    char pattern[] = "/tmp/mfp-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    // Overwrites MFP_ROOT on each call, so each benchmark works in the newest root.
    setenv("MFP_ROOT", root.c_str(), 1);
    return root;
}

bool SyncOnce(benchmark::State &state, int expectedAdded)
{
    mfpcups::CupsServer server;
    std::string problem;
    mfpcups::CupsConnection connection;
    mfpcups::SyncReport report;
    if (!mfpcups::ChooseCupsServer(Server().Server(), server, problem) || !connection.Open(server, problem) ||
        !mfpcups::SyncWithCups(connection, server, false, report, problem) || !report.errors.empty()) {
        state.SkipWithError(problem.empty() ? report.errors.front().c_str() : problem.c_str());
        return false;
    }
    int added = 0;
    // The bool adds as 0 or 1, counting the outcomes whose action is kAdded.
    for (const auto &outcome : report.outcomes) added += outcome.action == mfpcups::QueueOutcome::Action::kAdded;
    if (added != expectedAdded) {
        state.SkipWithError("unexpected number of printers added");
        return false;
    }
    return true;
}

void BM_SyncIntoEmptyRoot(benchmark::State &state)
{
    // Starts the daemon before the timed loop, so its startup is not measured.
    Server();
    for (auto _ : state) {
        // Creating and removing the root are excluded from timing; only SyncOnce is measured.
        state.PauseTiming();
        const std::string root = NewRoot();
        state.ResumeTiming();
        const bool synced = SyncOnce(state, kQueues);
        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
        // Breaks only after the root is removed, so a failed sync leaves no directory behind.
        if (!synced) break;
    }
    state.counters["queues"] = kQueues;
}
BENCHMARK(BM_SyncIntoEmptyRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SyncWithNothingToDo(benchmark::State &state)
{
    Server();
    const std::string root = NewRoot();
    // The first sync fills the shared root with every queue; each timed sync after it must add
    // none.
    if (SyncOnce(state, kQueues))
        for (auto _ : state)
            if (!SyncOnce(state, 0)) break;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SyncWithNothingToDo)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MfpctlCupsSyncProcessWithNothingToDo(benchmark::State &state)
{
    Server();
    const std::string root = NewRoot();
    const std::string command = std::string(MFPCTL_PATH) + " cups sync --server " + Server().Server() + " >/dev/null";
    // The untimed first run fills the root so the timed runs find nothing to do; std::system
    // returns 0 only when the shell command exits with 0.
    if (std::system(command.c_str()) != 0) state.SkipWithError("the first sync failed");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("mfpctl cups sync failed");
            break;
        }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_MfpctlCupsSyncProcessWithNothingToDo)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
