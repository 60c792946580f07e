// jobwatch: a stand-in for the maker's job monitor, so the job hand-off can be tried end to end.
//
//   jobwatch watch [--json] [--count N] [--timeout SECONDS]
//       Creates the job-notification event, then waits on it; at each wake every complete
//       submission record is printed (text with control characters as \xNN, or one JSON object
//       per line) and deleted; a record that can never be taken (a value that is no text or is
//       too long, "Printer" without "Address") is deleted with a message. Ends after
//       N records, or when SECONDS pass without one; prints how often the event was seen.
//       Exit 0 when the N records arrived (or, without --count, at the timeout), 1 when the
//       event cannot be created or the timeout came first. SECONDS is 0 to 4294967 (the
//       longest wait short of "for ever").
//   jobwatch cache [--machine] [--brand N] PORT ADDRESS
//       Writes ADDRESS for PORT into the per-user discovery cache of the brand (3: partner
//       brand), or with --machine into the machine-wide one.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "address/discovery_cache.h"
#include "install/submission_record.h"
#include "mfpwin.h"
#include "submissions.h"
#include "tools/json/json_writer.h"

namespace {

// The machine-wide discovery cache below HKEY_LOCAL_MACHINE; its values hold at most 255 bytes.
constexpr const char *kMachineDiscoveryKey =
    "Software\\RX-5080\\Varnak Lumora RX-5080 Client\\KV-JobWatch\\PrinterDiscovery";
constexpr size_t kMachineAddressLimit = 255;
// The longest timeout whose milliseconds stay below INFINITE (a wait of 2^32 - 1 ms is no limit).
constexpr long kTimeoutMaxSeconds = (INFINITE - 1) / 1000;

int Usage()
{
    std::fputs("usage: jobwatch watch [--json] [--count N] [--timeout SECONDS]\n"
               "       jobwatch cache [--machine] [--brand N] PORT ADDRESS\n",
               stderr);
    return 2;
}

bool ParseNumber(const char *text, long minimum, long maximum, long &value)
{
    errno = 0;
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= minimum && value <= maximum;
}

void Print(const jobwatch::Submission &job, bool json)
{
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("submissionId", job.id).Member("printer", job.printer).Member("address", job.address);
        std::printf("%s\n", out.EndObject().Text().c_str());
    } else
        std::printf("job %s printer %s address %s\n", jobwatch::EscapeControls(job.id).c_str(),
                    jobwatch::EscapeControls(job.printer).c_str(), jobwatch::EscapeControls(job.address).c_str());
    std::fflush(stdout);
}

// A record that can never be taken is removed, and said so on standard error.
void Report(const jobwatch::Removed &record)
{
    std::fprintf(stderr, "jobwatch: removed submission %s: %s\n", jobwatch::EscapeControls(record.id).c_str(),
                 jobwatch::EscapeControls(record.reason).c_str());
}

int Watch(int argc, char **argv)
{
    bool json = false;
    long count = -1;
    long timeout = -1;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc && ParseNumber(argv[i + 1], 1, INT_MAX, count))
            ++i;
        else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            if (!ParseNumber(argv[i + 1], 0, kTimeoutMaxSeconds, timeout)) {
                std::fprintf(stderr, "jobwatch: --timeout takes 0 to %ld seconds, not %s\n", kTimeoutMaxSeconds,
                             argv[i + 1]);
                return 2;
            }
            ++i;
        } else
            return Usage();
    }
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, mfpinstall::kJobMonitorEvent);
    if (event == nullptr) {
        std::fprintf(stderr, "jobwatch: cannot create the event %s (error %lu)\n", mfpinstall::kJobMonitorEvent,
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    std::fprintf(stderr, "jobwatch: waiting on %s\n", mfpinstall::kJobMonitorEvent);
    long records = 0;
    long events = 0;
    const DWORD wait = timeout < 0 ? INFINITE : static_cast<DWORD>(timeout) * 1000;
    // Records left from before the event existed are taken first.
    for (bool woke = true; woke;) {
        const jobwatch::Pass pass = jobwatch::TakeSubmissions();
        for (const jobwatch::Removed &removed : pass.removed) Report(removed);
        for (const jobwatch::Submission &job : pass.taken) {
            Print(job, json);
            ++records;
        }
        if (count > 0 && records >= count) break;
        woke = WaitForSingleObject(event, wait) == WAIT_OBJECT_0;
        if (woke) ++events;
    }
    CloseHandle(event);
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Key("events").Int(events).Key("records").Int(records);
        std::printf("%s\n", out.EndObject().Text().c_str());
    } else
        std::printf("events %ld records %ld\n", events, records);
    return count > 0 && records < count ? 1 : 0;
}

int Cache(int argc, char **argv)
{
    bool machine = false;
    long brand = 0;
    int i = 0;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--machine") == 0)
            machine = true;
        else if (std::strcmp(argv[i], "--brand") == 0 && i + 1 < argc &&
                 ParseNumber(argv[i + 1], INT_MIN, INT_MAX, brand))
            ++i;
        else
            return Usage();
    }
    if (argc - i != 2) return Usage();
    const char *port = argv[i];
    const std::string address = argv[i + 1];
    if (port[0] == '\0' || address.size() > (machine ? kMachineAddressLimit : 259)) {
        std::fputs("jobwatch: the port is empty or the address too long\n", stderr);
        return 1;
    }
    HKEY key = nullptr;
    const HKEY root = machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const char *path = machine ? kMachineDiscoveryKey : mfpaddress::DiscoveryKeyPath(static_cast<int>(brand));
    LSTATUS status =
        RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExA(key, port, 0, REG_SZ, reinterpret_cast<const BYTE *>(address.c_str()),
                                static_cast<DWORD>(address.size() + 1));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "jobwatch: cannot write the discovery cache (error %ld)\n", static_cast<long>(status));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) return Usage();
    if (std::strcmp(argv[1], "watch") == 0) return Watch(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "cache") == 0) return Cache(argc - 2, argv + 2);
    return Usage();
}
