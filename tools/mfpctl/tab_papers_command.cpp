// mfpctl tab-papers: the tab papers the printer's device offers, as the tab dialogs list them
// under "Tab Manufacturer" after the built-in ones.
#include <cstdio>
#include <iostream>

#include "command.h"
#include "device_question.h"
#include "json.h"
#include "printer_access.h"
#include "tabprint/tab_device_address.h"
#include "tabprint/tab_stock.h"
#include "tabprint/tab_stock_query.h"

using namespace mfpctl;
using namespace mfp::tabprint;

namespace {

int Run(const Arguments &arguments);

const CommandGroup kGroup{"tab-papers", "the tab papers of the printer's device",
                          "usage: mfpctl tab-papers PRINTER [--json]\n"
                          "\n"
                          "Reads the device's tab-stock table the way TabPrinting does (same address road)\n"
                          "and prints each tab paper: name, tabs per bank (or \"entered by the user\") and\n"
                          "the image shift choosing it sets.\n"
                          "\n"
                          "  --json  one JSON object: printer, answered, papers (name, tabsPerBank or null\n"
                          "          when entered by the user, imageShift \"13.0 mm\"; null when unknown, then\n"
                          "          lastError and reason)\n"
                          "\n"
                          "exit: 0 the device answered (also without tab papers: the dialogs then offer\n"
                          "     the built-in list only), 1 printer not found, no address, no answer or\n"
                          "     an answer with an error status, 2 wrong usage.\n",
                          Run};
MFPCTL_COMMAND_GROUP(kGroup);

std::string Millimetres(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f mm", static_cast<double>(value));
    return text;
}

int Run(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return UsageError(kGroup, "tab-papers takes one PRINTER");
    const std::string printer = args[0];
    {
        HANDLE handle = nullptr;
        if (!OpenPrinterA(const_cast<char *>(printer.c_str()), &handle, nullptr)) return PrinterReadFailure(printer);
        ClosePrinter(handle);
    }
    const TabDeviceAddress address = FindTabDeviceAddress(printer.c_str());
    if (address.text.empty()) return Failure("no device address for printer '" + printer + "' (see mfpctl host)");
    const TabStockQuery query = QueryDeviceTabStock(address.text, address.ipx);
    const std::vector<DeviceTabStock> papers = query.records.value_or(std::vector<DeviceTabStock>{});
    // An answer with an error status is no list of tab papers, empty or not.
    const bool known = query.deviceAnswered && query.readError == 0;

    if (json) {
        JsonWriter out;
        out.BeginObject().Member("printer", printer).Member("answered", query.deviceAnswered).Key("papers");
        if (!known) {
            out.Null().Key("lastError").Unsigned(query.readError).Member("reason", DeviceErrorReason(query.readError));
        } else {
            out.BeginArray();
            for (const DeviceTabStock &paper : papers) {
                const TabsPerBank tabs = TabsPerBankForEntry(paper);
                out.BeginObject().Member("name", paper.name).Key("tabsPerBank");
                tabs.userEntersCount ? out.Null() : out.Int(tabs.count);
                out.Member("imageShift", Millimetres(DefaultImageShiftForEntry(&paper))).EndObject();
            }
            out.EndArray();
        }
        std::cout << out.EndObject().Text() << "\n";
    } else if (!known) {
        std::cout << "tab papers " << UnknownState(query.readError) << "\n";
    } else if (papers.empty()) {
        std::cout << "no device tab papers (the dialogs offer the built-in list)\n";
    } else {
        for (const DeviceTabStock &paper : papers) {
            const TabsPerBank tabs = TabsPerBankForEntry(paper);
            std::cout << paper.name << ": "
                      << (tabs.userEntersCount ? std::string("tabs entered by the user")
                                               : std::to_string(tabs.count) + " tabs a bank")
                      << ", image shift " << Millimetres(DefaultImageShiftForEntry(&paper)) << "\n";
        }
    }
    return known ? kExitOk : kExitFailure;
}

}  // namespace
