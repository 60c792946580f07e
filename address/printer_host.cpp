#include "address/printer_host.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "address/address_text.h"
#include "address/printer_record.h"
#include "address/windows_version.h"
#include "common/ascii_case.h"
#include "common/bounded_copy.h"

namespace mfpaddress {

namespace {

constexpr const char *kAippPorts = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\AIPP Port\\Ports\\";
constexpr const char *kTcpIpPorts =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";
constexpr const char *kLprPorts = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\LPR Port\\Ports\\";
constexpr const char *kInternetPorts =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Providers\\Internet Print Provider\\Ports\\";
constexpr const char *kMachineDiscoveryCache =
    "Software\\RX-5080\\Varnak Lumora RX-5080 Client\\KV-JobWatch\\PrinterDiscovery";

// One level-2 enumeration: the size first (a 1-byte buffer), then a buffer of that size plus
// extra bytes, enumerated with the size returned. ok is false when the second call fails.
struct Enumeration {
    std::vector<BYTE> buffer;
    DWORD count = 0;
    bool ok = false;

    const PRINTER_INFO_2A *begin() const { return reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data()); }
    const PRINTER_INFO_2A *end() const { return begin() + count; }
};

Enumeration Enumerate(DWORD flags, DWORD extra)
{
    Enumeration result;
    BYTE probe[1] = {};
    DWORD needed = 0;
    DWORD returned = 0;
    EnumPrintersA(flags, nullptr, 2, probe, sizeof probe, &needed, &returned);
    result.buffer.assign(static_cast<size_t>(needed) + extra + 1, 0);
    result.ok = EnumPrintersA(flags, nullptr, 2, result.buffer.data(), needed, &needed, &result.count) != FALSE;
    if (!result.ok) result.count = 0;
    return result;
}

bool SameName(const char *a, const char *b)
{
    return a != nullptr && b != nullptr && mfpcommon::EqualsAsciiNoCase(a, b);
}

bool LooksLikeShare(const char *text) { return text != nullptr && (text[0] == '\\' || (text[0] && text[1] == '\\')); }

// Leading backslashes skipped, then the text up to the next '\' (or the end; always the end with
// wholeRest).
void CopyShareServer(const char *text, char *output, bool wholeRest = false)
{
    while (*text == '\\') ++text;
    const char *end = wholeRest ? nullptr : std::strchr(text, '\\');
    const std::string server = end ? std::string(text, end) : std::string(text);
    mfpcommon::CopyTextBounded(output, kHostSize, server.c_str());
}

// A text value of the key path + port into a zero-filled 255-byte buffer; a value that fills the
// buffer without a terminator, or that is not text, is not read.
bool ReadPortValue(const char *keyPath, const char *port, const char *valueName, char (&value)[kHostSize])
{
    std::memset(value, 0, sizeof value);
    HKEY key = nullptr;
    const std::string path = std::string(keyPath) + (port ? port : "");
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    const bool read =
        RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE *>(value), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && value[sizeof value - 1] == '\0';
    RegCloseKey(key);
    if (!read) std::memset(value, 0, sizeof value);
    return read;
}

bool KeyExists(const char *keyPath, const char *port)
{
    HKEY key = nullptr;
    const std::string path = std::string(keyPath) + (port ? port : "");
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool DigitsAndDots(const char *text)
{
    for (; *text; ++text)
        if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '.') return false;
    return true;
}

// The host of an AIPP URL: after the first '/' and the slashes that follow, up to the next '/'.
std::string AippHost(const char *url)
{
    const char *at = std::strchr(url, '/');
    if (at == nullptr) return "";
    while (*at == '/') ++at;
    const char *end = std::strchr(at, '/');
    return end ? std::string(at, end) : std::string(at);
}

// The level-2 record of the printer read into a movable global memory block (size first).
struct LockedRecord {
    HGLOBAL memory = nullptr;
    const PRINTER_INFO_2A *record = nullptr;

    ~LockedRecord()
    {
        if (memory) {
            GlobalUnlock(memory);
            GlobalFree(memory);
        }
    }

    bool Read(HANDLE printer)
    {
        DWORD needed = 0;
        GetPrinterA(printer, 2, nullptr, 0, &needed);
        if (needed == 0) return false;
        memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, needed);
        if (memory == nullptr) return false;
        auto *bytes = static_cast<BYTE *>(GlobalLock(memory));
        if (bytes == nullptr || !GetPrinterA(printer, 2, bytes, needed, &needed)) return false;
        record = reinterpret_cast<const PRINTER_INFO_2A *>(bytes);
        return true;
    }
};

// Steps 7 and 8: the Internet Print Provider's port, then a "\\server\..." printer name.
int InternetPrintPass(const char *printerName, char *output, HANDLE handle)
{
    bool found = false;
    PrinterInUse printer(handle);
    if (printer.Open(printerName)) {
        LockedRecord locked;
        const char *port = locked.Read(printer.Handle()) ? locked.record->pPortName : nullptr;
        if (port != nullptr && KeyExists(kInternetPorts, port) && std::strncmp(port, "http://", 7) == 0) {
            const char *rest = port + 7;
            if (const char *colon = std::strchr(rest, ':')) {
                mfpcommon::CopyTextBounded(output, kHostSize, std::string(rest, colon).c_str());
                found = true;
            }
        }
    }
    if (found) return kHostName;
    if (printerName[0] == '\\' && printerName[1] == '\\') {
        CopyShareServer(printerName, output);
        return kHostName;
    }
    return kHostNotFound;
}

}  // namespace

int FindPrinterHost(char *printerName, char *output, HANDLE handle)
{
    if (printerName == nullptr || output == nullptr) return kHostNotFound;

    // 1. An address in the name, marked by a trailing comma.
    const size_t length = std::strlen(printerName);
    if (length > 0 && printerName[length - 1] == ',') {
        printerName[length - 1] = '\0';
        mfpcommon::CopyTextBounded(output, kHostSize, printerName);
        return kHostName;
    }

    // 2. Network printers: a match with the network attribute gives its share server.
    {
        const Enumeration network = Enumerate(PRINTER_ENUM_NETWORK, 1000);
        if (!network.ok) return kHostNotFound;
        bool found = false;
        for (const PRINTER_INFO_2A &record : network) {
            if (!SameName(record.pPrinterName, printerName)) continue;
            found = true;
            if (record.Attributes & PRINTER_ATTRIBUTE_NETWORK) {
                CopyShareServer(record.pPortName ? record.pPortName : "", output);
                break;
            }
        }
        if (found) return kHostName;
    }

    // 3. Local printers: a share port (or any port on Windows 9x) gives its server; an AIPP port
    //    whose URL host ends in a digit or '.' gives that host.
    {
        const Enumeration local = Enumerate(PRINTER_ENUM_LOCAL, 1000);
        for (const PRINTER_INFO_2A &record : local) {
            if (!SameName(record.pPrinterName, printerName)) continue;
            const char *port = record.pPortName ? record.pPortName : "";
            if (LooksLikeShare(port) || IsWindows9x()) {
                CopyShareServer(port, output, port[0] != '\\');
                return kHostName;
            }
            char url[kHostSize];
            if (ReadPortValue(kAippPorts, port, "Url", url)) {
                const std::string host = AippHost(url);
                if (!host.empty() && (std::isdigit(static_cast<unsigned char>(host.back())) || host.back() == '.')) {
                    mfpcommon::CopyTextBounded(output, kHostSize, host.c_str());
                    return kHostNumeric;
                }
            }
            break;
        }
    }

    // 4. Connections, matched on their driver name.
    {
        const Enumeration connections = Enumerate(PRINTER_ENUM_CONNECTIONS, 1000);
        for (const PRINTER_INFO_2A &record : connections) {
            if (!SameName(record.pDriverName, printerName)) continue;
            if (LooksLikeShare(record.pPrinterName)) CopyShareServer(record.pPrinterName, output);
            return kHostName;
        }
    }

    // 5. The port monitors' keys of the last local printer of that name.
    {
        const Enumeration local = Enumerate(PRINTER_ENUM_LOCAL, 0);
        std::string port;
        for (const PRINTER_INFO_2A &record : local)
            if (SameName(record.pPrinterName, printerName)) port = record.pPortName ? record.pPortName : "";
        char value[kHostSize];
        if (ReadPortValue(kTcpIpPorts, port.c_str(), "IPAddress", value) && value[0] != '\0') {
            mfpcommon::CopyTextBounded(output, kHostSize, value);
            return kHostNumeric;
        }
        if (ReadPortValue(kTcpIpPorts, port.c_str(), "HostName", value) && value[0] != '\0') {
            mfpcommon::CopyTextBounded(output, kHostSize, value);
            return kHostName;
        }
        if (ReadPortValue(kLprPorts, port.c_str(), "Server Name", value) && value[0] != '\0') {
            mfpcommon::CopyTextBounded(output, kHostSize, value);
            return DigitsAndDots(value) ? kHostNumeric : kHostName;
        }
    }

    // 6. All printers.
    {
        const Enumeration all = Enumerate(0x7E, 1000);
        for (const PRINTER_INFO_2A &record : all) {
            if (!SameName(record.pPrinterName, printerName)) continue;
            if (LooksLikeShare(record.pPortName)) CopyShareServer(record.pPortName, output);
            return kHostName;
        }
    }

    // 7 and 8.
    return InternetPrintPass(printerName, output, handle);
}

int ReadMachineDiscoveryCache(const char *printerName, char *output)
{
    if (output == nullptr) return 1;
    output[0] = '\0';
    PrinterInUse printer;
    if (!printer.Open(printerName)) return 1;
    LockedRecord locked;
    if (locked.Read(printer.Handle()) && locked.record->pPortName != nullptr) {
        char value[kHostSize];
        if (ReadPortValue(kMachineDiscoveryCache, "", locked.record->pPortName, value))
            mfpcommon::CopyTextBounded(output, kHostSize, value);
    }
    return 1;
}

}  // namespace mfpaddress
