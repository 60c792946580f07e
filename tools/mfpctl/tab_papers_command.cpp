// mfpctl tab-papers: the tab papers the printer's device offers, as the tab dialogs list them
// under "Tab Manufacturer" after the built-in ones.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "device_question.h"
#include "tools/json/json_writer.h"
#include "printer_access.h"
#include "tabprint/tab_device_address.h"
#include "tabprint/tab_stock.h"
#include "tabprint/tab_stock_query.h"

using namespace mfpctl;
using namespace mfptabprint;

namespace {

int Run(const Arguments &arguments);

const CommandGroup kGroup{"tab-papers", "the tab papers of the printer's device",
                          "usage: mfpctl tab-papers PRINTER [--json]\n"
                          "\n"
                          "Reads the device's tab-stock table the way TabPrinting does (same address road)\n"
                          "and prints each tab paper: name, tabs per bank (or \"entered by the user\") and\n"
                          "the image shift choosing it sets. A name the device sends as UTF-16 is shown as\n"
                          "text (the dialogs list such a name as its bytes in hexadecimal).\n"
                          "\n"
                          "  --json  one JSON object: printer, answered, papers (name as text, nameBytes the\n"
                          "          name's bytes as the device sent them in hex, tabsPerBank or null when\n"
                          "          entered by the user, imageShift \"13.0 mm\"; null when unknown, then\n"
                          "          lastError and reason)\n"
                          "\n"
                          "exit: 0 the device answered (also without tab papers: the dialogs then offer\n"
                          "     the built-in list only), 1 printer not found, no address, no answer or\n"
                          "     an answer with an error status, 2 wrong usage.\n",
                          Run};
MFPCTL_COMMAND_GROUP(kGroup);

// A device tab paper name: the text the dialogs list (the printable form of the device's octets)
// and what a person reads.
struct PaperName {
    // Decoded from UTF-16LE when the device name is a hex-pair form that decodes to text.
    // Otherwise it is the name unchanged.
    std::string text;   // UTF-8
    // Lowercase hex with no separators, e.g. "57007300".
    std::string bytes;  // the octets the device sent, in hex
};

// Returns -1 for any character that is not a hex digit, which makes HexOctets reject the text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The octets of the printable form "57 00 73 00": octets that are not text are written as
// hexadecimal pairs separated by single spaces. False when the text has another shape.
bool HexOctets(const std::string &printable, std::vector<unsigned char> &octets)
{
    // n pairs take 3n - 1 characters, so size + 1 must divide by 3. "57 00" has 5 characters (6 %
    // 3 == 0), and the shortest form is a single pair of 2.
    if (printable.size() < 2 || (printable.size() + 1) % 3 != 0) return false;
    for (size_t at = 0; at < printable.size(); at += 3) {
        const int high = HexDigit(printable[at]), low = HexDigit(printable[at + 1]);
        // Every pair but the last must be followed by a single space. The last pair ends the text,
        // so its check is skipped.
        if (high < 0 || low < 0 || (at + 2 < printable.size() && printable[at + 2] != ' ')) return false;
        // For example, "57" gives 5 * 16 + 7 = 87.
        octets.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

std::string HexOf(const std::vector<unsigned char> &octets)
{
    // Each octet becomes two lowercase digits with no separator: {0x49, 0x6e} gives "496e".
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char octet : octets) {
        hex += kDigits[octet >> 4];
        hex += kDigits[octet & 0x0F];
    }
    return hex;
}

// UTF-16LE octets (up to the first NUL character) as UTF-8; empty when they are not UTF-16.
std::string Utf16LeToUtf8(const std::vector<unsigned char> &octets)
{
    // An odd number of octets cannot be UTF-16 units.
    if (octets.size() % 2 != 0) return {};
    std::u16string units;
    for (size_t at = 0; at + 1 < octets.size(); at += 2) {
        // The low octet comes first: "57 00" gives unit 0x0057.
        const auto unit = static_cast<char16_t>(octets[at] | (octets[at + 1] << 8));
        // Units after the first NUL are ignored.
        if (unit == u'\0') break;
        units += unit;
    }
    // A name whose first unit is NUL gives empty text, so NameOf falls back to the name as sent.
    if (units.empty()) return {};
    const auto *wide = reinterpret_cast<LPCWSTR>(units.data());
    const int length = static_cast<int>(units.size());
    // The first call only measures the UTF-8 length and the second writes it. Because the length
    // is passed explicitly, no terminator is produced or needed.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

PaperName NameOf(const DeviceTabStock &paper)
{
    std::vector<unsigned char> octets;
    // The decoded form is used only when the name has the hex-pair shape and decodes to non-empty
    // text. "57 00 73 00" gives text "Ws" with bytes "57007300".
    if (HexOctets(paper.name, octets)) {
        std::string text = Utf16LeToUtf8(octets);
        if (!text.empty()) return {text, HexOf(octets)};
    }
    // Any other name is shown as it came, and its bytes are the hex of its characters: "Index"
    // gives "496e646578".
    return {paper.name, HexOf(std::vector<unsigned char>(paper.name.begin(), paper.name.end()))};
}

std::string Millimetres(float value)
{
    char text[32];
    // One decimal place: 13 gives "13.0 mm", 12.75 gives "12.8 mm".
    std::snprintf(text, sizeof text, "%.1f mm", static_cast<double>(value));
    return text;
}

int Run(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    // A first argument starting with '-' is taken as an unknown option, not as a printer name.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return UsageError(kGroup, "tab-papers takes one PRINTER");
    const std::string printer = args[0];
    // The printer must open by name before its device address is looked up. The PrinterInUse
    // object lasts only for this check.
    if (mfpaddress::PrinterInUse named; !named.Open(printer.c_str())) return PrinterReadFailure(printer);
    const TabDeviceAddress address = FindTabDeviceAddress(printer.c_str());
    // An empty address text means no device to ask, so the query is never made.
    if (address.text.empty()) return Failure("no device address for printer '" + printer + "' (see mfpctl host)");
    const TabStockQuery query = QueryDeviceTabStock(address.text, address.ipx);
    // A query without records gives an empty list. Whether it counts as an answer is decided by
    // `known`, not by the list.
    const std::vector<DeviceTabStock> papers = query.records.value_or(std::vector<DeviceTabStock>{});
    // An answer with an error status is no list of tab papers, empty or not.
    const bool known = query.deviceAnswered && query.readError == 0;

    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("printer", printer).Member("answered", query.deviceAnswered).Key("papers");
        // When unknown, papers is null and lastError with its reason is added instead of the list.
        if (!known) {
            out.Null().Key("lastError").Unsigned(query.readError).Member("reason", DeviceErrorReason(query.readError));
        } else {
            out.BeginArray();
            for (const DeviceTabStock &paper : papers) {
                const TabsPerBank tabs = TabsPerBankForEntry(paper);
                const PaperName name = NameOf(paper);
                out.BeginObject().Member("name", name.text).Member("nameBytes", name.bytes).Key("tabsPerBank");
                // tabsPerBank is null when the person enters the count, otherwise the count from
                // TabsPerBankForEntry.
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
            std::cout << NameOf(paper).text << ": "
                      << (tabs.userEntersCount ? std::string("tabs entered by the user")
                                               : std::to_string(tabs.count) + " tabs a bank")
                      << ", image shift " << Millimetres(DefaultImageShiftForEntry(&paper)) << "\n";
        }
    }
    // A known answer exits 0 even when the list is empty.
    return known ? kExitOk : kExitFailure;
}

}  // namespace
