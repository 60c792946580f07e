// mfpctl cups sync|watch: every queue of a CUPS server as a printer of the root.
#include <dlfcn.h>

#include "command.h"
#include "cups_module.h"
#include "driver_library.h"

using namespace mfpctl;

namespace {

const char *const kUsage =
    "usage:\n"
    "  mfpctl cups sync [--server HOST[:PORT]] [--dry-run] [--json]\n"
    "      Makes every queue of the CUPS server a printer of the root, named as the queue, and\n"
    "      updates or removes the printers an earlier sync made. --dry-run shows what would change.\n"
    "  mfpctl cups watch [--server HOST[:PORT]]\n"
    "      Keeps the root current: syncs whenever a queue is added, changed or deleted, and once\n"
    "      more after the server restarts. Runs until interrupted.\n"
    "\n"
    "The server defaults to the one lpstat uses (CUPS_SERVER, client.conf, the local socket).\n"
    "New printers get the SNMP community of CUPS' own snmp.conf (CUPS_SERVERROOT, else /etc/cups).\n";

int Run(const Arguments &args);

const CommandGroup kGroup{"cups", "printers from the queues of a CUPS server", kUsage, Run};
MFPCTL_COMMAND_GROUP(kGroup);

CupsEntry LoadModule(std::string &problem)
{
    const std::string path = LibraryPath("libmfpctlcups.so");
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char *reason = dlerror();
        problem = "cannot load the CUPS module " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<CupsEntry>(dlsym(module, "MfpctlCups"));
    if (entry == nullptr) problem = "the CUPS module " + path + " has no MfpctlCups";
    return entry;
}

int Run(const Arguments &given)
{
    if (given.empty()) return UsageError(kGroup, "cups needs a subcommand");
    Arguments args(given.begin() + 1, given.end());
    CupsRequest request;
    if (given[0] == "watch")
        request.watch = true;
    else if (given[0] != "sync")
        return UsageError(kGroup, "unknown cups subcommand '" + given[0] + "'");
    if (TakeOption(args, "--server", request.server) && request.server.empty())
        return UsageError(kGroup, "--server needs HOST[:PORT]");
    if (!request.watch) {
        request.dryRun = TakeFlag(args, "--dry-run");
        request.json = TakeFlag(args, "--json");
    }
    if (!args.empty()) return UsageError(kGroup, "unexpected argument '" + args[0] + "'");
    std::string problem;
    CupsEntry entry = LoadModule(problem);
    if (entry == nullptr) return Failure(problem);
    return entry(request);
}

}  // namespace
