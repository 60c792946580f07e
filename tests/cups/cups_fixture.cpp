/*
 * Helpers for tests that run "mfpctl cups sync" against a CUPS daemon started for each test, then
 * read back what the sync left behind. SetUp must run before Sync or Lpadmin, because both use the
 * daemon it creates. The reading helpers go straight to the spooler calls, the Standard TCP/IP
 * port keys in the registry, or the registry's change file under MFP_ROOT. They share no state
 * with each other or with the daemon.
 */
#include "cups_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "mfpwin.h"
#include "platform/registry_value_read.h"

using mfptest::CupsDaemon;
using mfptest::RunMfpctl;
using mfptest::ToolRun;

namespace cupstest {

namespace {

const std::string kPortsKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";

std::string Text(const char *text) { return text ? text : ""; }

}  // namespace

void CupsSyncTest::SetUp() { cups_ = std::make_unique<CupsDaemon>(); }

ToolRun CupsSyncTest::Sync(const std::vector<std::string> &extra) const
{
    // --server points the tool at this test's daemon, and any extra arguments follow it.
    std::vector<std::string> args = {"cups", "sync", "--server", cups_->Server()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunMfpctl(args);
}

void CupsSyncTest::Lpadmin(const std::vector<std::string> &args) const
{
    const ToolRun run = cups_->Lpadmin(args);
    // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
    // failed lpadmin unless it checks for fatal failures.
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

std::optional<PrinterView> CupsSyncTest::Printer(const std::string &name)
{
    std::string text = name;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(text.data(), &printer, nullptr)) return std::nullopt;
    DWORD needed = 0;
    // The first call, made with no buffer, only reports the size needed; a size of 0 means no
    // printer view is returned.
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    std::optional<PrinterView> view;
    if (needed != 0 && GetPrinterA(printer, 2, buffer.data(), needed, &needed)) {
        const auto *info = reinterpret_cast<const PRINTER_INFO_2A *>(buffer.data());
        view = PrinterView{Text(info->pPortName), Text(info->pDriverName), Text(info->pComment), Text(info->pLocation)};
    }
    ClosePrinter(printer);
    return view;
}

std::optional<std::string> CupsSyncTest::PrinterData(const std::string &printerName, const std::string &value)
{
    std::string text = printerName, valueName = value;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(text.data(), &printer, nullptr)) return std::nullopt;
    char data[1024] = {};
    DWORD type = 0, needed = 0;
    const DWORD error =
        GetPrinterDataA(printer, valueName.data(), &type, reinterpret_cast<BYTE *>(data), sizeof data - 1, &needed);
    ClosePrinter(printer);
    if (error != ERROR_SUCCESS) return std::nullopt;
    return std::string(data);
}

std::optional<std::string> CupsSyncTest::PortValue(const std::string &port, const std::string &value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kPortsKey + port).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::string> text = mfpwin::ReadRegistryText(key, value.c_str());
    // A DWORD value replaces the text read and is given in decimal, so 9100 comes back as "9100".
    if (const std::optional<DWORD> number = mfpwin::ReadRegistryDword(key, value.c_str()))
        text = std::to_string(*number);
    RegCloseKey(key);
    return text;
}

bool CupsSyncTest::PortExists(const std::string &port)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kPortsKey + port).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

int64_t CupsSyncTest::ChangeNumber()
{
    std::ifstream file(std::string(std::getenv("MFP_ROOT")) + "/registry.db.changes", std::ios::binary);
    int64_t number = -1;
    // Reads the first 8 bytes of the file in host byte order; -1 stays if the file cannot be
    // opened, and MFP_ROOT must be set.
    file.read(reinterpret_cast<char *>(&number), sizeof number);
    return number;
}

}  // namespace cupstest
