// devsim: a simulated SNMP device serving .snmprec profiles (usage in docs/devsim.md).
#include "agent.h"
#include "fleet.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set only by the signal handler and polled by Agent::Run and Fleet::Run, which return once it is
// non-zero.
volatile int stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

void Usage()
{
    std::fprintf(stderr, "usage: devsim --profile FILE|DIR [--faults FILE] [--log FILE] [--ipv6 | --bind ADDRESS]\n"
                         "              [--port N] [--ipx NET:NODE [--sap NAME]]\n"
                         "       devsim --devices N --bind 127.X.Y.Z --profile FILE [--variants DIR] [--faults FILE]\n"
                         "              [--log FILE] [--port N]\n"
                         "Serves the profile over SNMP v1/v2c on UDP and prints one ready line:\n"
                         "  devsim ready udp|udp6 ADDRESS PORT\n"
                         "With --devices, N devices on consecutive addresses from the --bind address, one port;\n"
                         "device n (from 1) lays DIR/<n>.snmprec over the profile and takes DIR/<n>.faults\n"
                         "instead of --faults. Ready line: devsim ready udp FIRST PORT devices N LAST\n");
}

}  // namespace

int main(int argc, char **argv)
{
    devsim::AgentConfig config;
    long devices = 0;
    std::string variantsDir;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // An option that takes a value but comes last has no value and falls through to the usage
        // message.
        bool hasValue = i + 1 < argc;
        if (option == "--profile" && hasValue) {
            config.profilePath = argv[++i];
        } else if (option == "--faults" && hasValue) {
            config.faultsPath = argv[++i];
        } else if (option == "--log" && hasValue) {
            config.logPath = argv[++i];
        } else if (option == "--bind" && hasValue) {
            config.bindAddress = argv[++i];
        } else if (option == "--ipx" && hasValue) {
            config.ipxAddress = argv[++i];
        } else if (option == "--sap" && hasValue) {
            config.sapName = argv[++i];
        } else if (option == "--devices" && hasValue) {
            char *end = nullptr;
            devices = std::strtol(argv[++i], &end, 10);
            // The whole argument must be a number from 1 to 65536, which also keeps the later cast
            // to int exact.
            if (*end != '\0' || devices < 1 || devices > 65536) {
                Usage();
                return 2;
            }
        } else if (option == "--variants" && hasValue) {
            variantsDir = argv[++i];
        } else if (option == "--ipv6") {
            // --ipv6 and --bind set the same field, so whichever comes later on the command line
            // wins.
            config.bindAddress = "::1";
        } else if (option == "--port" && hasValue) {
            // Only the range is checked here; text after the digits is ignored.
            long port = std::strtol(argv[++i], nullptr, 10);
            if (port < 0 || port > 65535) {
                Usage();
                return 2;
            }
            config.port = static_cast<unsigned short>(port);
        } else {
            Usage();
            return 2;
        }
    }
    // A profile is always required, --sap needs --ipx, a fleet has no IPX side, and --variants is
    // only for a fleet.
    if (config.profilePath.empty() || (!config.sapName.empty() && config.ipxAddress.empty()) ||
        (devices > 0 && !config.ipxAddress.empty()) || (devices == 0 && !variantsDir.empty())) {
        Usage();
        return 2;
    }

    // Only the encoder and decoder of net-snmp are used: nothing from the host's configuration.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_set_mib_directory("");
    // No persistent directory that could be created (net-snmp prepares a certificate index there
    // even without persistence): a device file holds no directory.
    set_persistent_directory("/dev/null");
    // Malformed requests are dropped quietly, and net-snmp's own messages are not printed; the
    // request log says what arrived.
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
    // An empty MIBS list keeps net-snmp from loading any MIB modules.
    setenv("MIBS", "", 1);
    // Comes after the settings above, so init_snmp already reads them.
    init_snmp("devsim");

    // The handler only sets the flag; the serving loop ends at its next check, and the objects are
    // then destroyed normally when main returns.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A write to a closed pipe, such as stdout after the reader has gone, returns an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    if (devices > 0) {
        devsim::Fleet fleet;
        if (!fleet.Open({config, static_cast<int>(devices), variantsDir}, error)) {
            std::fprintf(stderr, "devsim: %s\n", error.c_str());
            return 1;
        }
        // The ready line is printed only after every device is open, and it is flushed because
        // stdout is fully buffered when it is a pipe, so a parent waiting for it sees it at once.
        std::printf("devsim ready udp %s %u devices %ld %s\n", fleet.FirstAddress().c_str(),
                    static_cast<unsigned>(fleet.Port()), devices, fleet.LastAddress().c_str());
        std::fflush(stdout);
        fleet.Run(stopRequested);
        return 0;
    }

    // A single device keeps the bind address as given, IPv4 or IPv6, and is the only mode that can
    // open the IPX side.
    devsim::Agent agent;
    if (!agent.Open(config, error)) {
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
        return 1;
    }

    std::printf("devsim ready %s %s %u\n", agent.IsIpv6() ? "udp6" : "udp", config.bindAddress.c_str(),
                static_cast<unsigned>(agent.Port()));
    std::fflush(stdout);
    agent.Run(stopRequested);
    return 0;
}
