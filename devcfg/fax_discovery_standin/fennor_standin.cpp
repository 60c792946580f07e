// A stand-in for the maker's fax-discovery library, for tests and the demonstration. Its data
// file lists candidate device addresses, one a line ("#" lines and blank lines skipped); the
// first candidate whose SNMP agent answers sysObjectID is the device. Its address is stored in
// the maker's discovery cache of the current user under a value named by the port, as the
// maker's library leaves it. Returns 0 when a device was found and stored, 1 otherwise.
// With MFP_FENNOR_CALL_LOG set, each call appends "<data file path>|<port name>" to that file,
// so a test sees that the call was made and with what.
#include <cstdlib>
#include <fstream>
#include <string>

#include "mfpwin.h"
#include "snmp/snmp_pp.h"

namespace {

constexpr const char *kMakerDiscoveryKey = "Software\\CORVALE\\Varnak CORVALE Client\\KV-JobWatch\\PrinterDiscovery";
constexpr const char *kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr size_t kAddressLimit = 259;

std::string Trimmed(const std::string &line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool Answers(const std::string &address)
{
    GenAddress where(address.c_str(), Address::type_auto);
    if (!where.valid()) return false;
    Snmp::socket_startup();
    bool answered = false;
    {
        int status = 0;
        Snmp session(status, 0, address.find(':') != std::string::npos);
        if (status == SNMP_CLASS_SUCCESS) {
            CTarget target(where);
            Pdu pdu;
            pdu += Vb(Oid(kSysObjectId));
            answered = session.get(pdu, target) == SNMP_CLASS_SUCCESS;
        }
    }
    Snmp::socket_cleanup();
    return answered;
}

bool Store(const char *portName, const std::string &address)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kMakerDiscoveryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExA(key, portName, 0, REG_SZ, reinterpret_cast<const BYTE *>(address.c_str()),
                                          static_cast<DWORD>(address.size() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void LogCall(const char *dataFilePath, const char *portName)
{
    const char *logPath = std::getenv("MFP_FENNOR_CALL_LOG");
    if (logPath == nullptr || logPath[0] == '\0') return;
    std::ofstream(logPath, std::ios::app) << (dataFilePath != nullptr ? dataFilePath : "(null)") << "|"
                                          << (portName != nullptr ? portName : "(null)") << "\n";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int DoNetworkDiscoveryFaxEx(char *dataFilePath, char *portName,
                                                                              HANDLE)
{
    try {
        LogCall(dataFilePath, portName);
        if (dataFilePath == nullptr || portName == nullptr || portName[0] == '\0') return 1;
        std::ifstream data(dataFilePath);
        std::string line;
        while (std::getline(data, line)) {
            const std::string candidate = Trimmed(line);
            if (candidate.empty() || candidate[0] == '#' || candidate.size() > kAddressLimit) continue;
            if (Answers(candidate)) return Store(portName, candidate) ? 0 : 1;
        }
        return 1;
    } catch (...) {
        return 1;
    }
}
