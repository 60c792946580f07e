#include "snmp/netsnmp_setup.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <mutex>

namespace mfpsnmp {

void EnsureNetSnmp()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The layer uses net-snmp to encode, send and decode community-based (v1 and v2c)
        // requests on transports it builds itself. The engine's full start-up (init_snmp) is not
        // run: it reads snmp.conf and MIB files, loads OpenSSL's algorithm tables for SNMPv3 and
        // TLS, probes certificate directories and sets the process's character-type locale,
        // none of which such a request needs, and it cost about 1.5 ms in every process that
        // asked a device anything. snmp_sess_init runs the minimal start-up (request-ID seeds,
        // the transport list); it is not safe to run concurrently, so it runs here once.
        //
        // Results must not depend on the host, should any engine path reach for its files: no
        // configuration files, no persistent state (a persistent directory that is a device file
        // can hold nothing), and the engine's timers never raise signals in the caller's process.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_ALARM_DONT_USE_SIG, 1);
        set_persistent_directory("/dev/null");
        // The engine's diagnostics (malformed packets) are not the caller's output: failures
        // reach the caller as statuses.
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
        netsnmp_session defaults;
        snmp_sess_init(&defaults);
    });
}

}  // namespace mfpsnmp
