// mfpctl boxes: the device's document boxes (GetBoxInfo).
#include <iomanip>
#include <iostream>
#include <vector>

#include "address/brand_code.h"
#include "device_question.h"
#include "device_read_text.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"

using namespace mfpctl;

namespace {

// Declared first so the group can name it.
int RunBoxes(const Arguments &arguments);

const CommandGroup kBoxesGroup{
    "boxes", "the document boxes of the printer's device",
    "usage: mfpctl boxes PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetBoxInfo of libmirvale.so and prints each box the device lists (the first row of\n"
    "its box table is not handed back): number and name. Names come in the ANSI code page\n"
    "(GetACP: the locale, or MFP_ACP) and are shown as UTF-8.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, codePage, result, boxes (number, name, bytes: the\n"
    "             name's bytes in the code page, in hex)\n"
    "\n"
    "exit: 0 the list was read (also when it is empty); 1 the device did not answer, printer or\n"
    "     device address not found, library not loadable; 2 wrong usage.\n",
    RunBoxes};

MFPCTL_COMMAND_GROUP(kBoxesGroup);

// One listed box, kept so the list can be freed before any output is written.
struct Box {
    std::string number;
    std::string name;   // UTF-8
    std::string bytes;  // the name's bytes in the ANSI code page, in hex
};

// Two lowercase hex digits per byte up to the terminator, for example bytes 41 E9 give "41e9"; an
// empty name gives "".
std::string Hex(const char *text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (; *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

int RunBoxes(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kBoxesGroup, arguments, line); code != kExitOk) return code;
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;

    DriverLibrary mirvale("libmirvale.so");
    auto getBoxInfo = mirvale.Find<decltype(&GetBoxInfo)>("GetBoxInfo");
    if (getBoxInfo == nullptr) return Failure("cannot call GetBoxInfo of " + mirvale.Path());
    std::vector<char> printer(line.printer.begin(), line.printer.end() + 1);
    // Starts null, so a call that hands back no list leaves the loop below with nothing to walk.
    MIRVALE_BOX_ENTRY *list = nullptr;
    const int result = getBoxInfo(printer.data(), mfpaddress::ParseBrandCode(line.brand.c_str()), &list, nullptr);
    const DWORD error = GetLastError();
    std::vector<Box> boxes;
    // Each node is freed with GlobalFree after next is read from it. The node whose next is null
    // ends the chain and is freed without being listed.
    for (MIRVALE_BOX_ENTRY *entry = list; entry != nullptr;) {
        MIRVALE_BOX_ENTRY *next = entry->next;
        if (next != nullptr) boxes.push_back({entry->number, AnsiToUtf8(entry->name), Hex(entry->name)});
        GlobalFree(entry);
        entry = next;
    }
    // The list counts as read when the result is not negative, or when no error was set.
    const bool read = result >= 0 || error == ERROR_SUCCESS;

    if (line.json) {
        mfpjson::JsonWriter json;
        json.BeginObject()
            .Member("printer", line.printer)
            .Key("codePage")
            .Unsigned(GetACP())
            .Member("result", result)
            .Key("boxes");
        // When the list was not read, boxes becomes null, an "unknown" member is added and the
        // exit is 1.
        if (!read) {
            std::cout << json.Null().Member("unknown", UnknownState(error)).EndObject().Text() << "\n";
            return kExitFailure;
        }
        json.BeginArray();
        for (const Box &box : boxes)
            json.BeginObject()
                .Member("number", box.number)
                .Member("name", box.name)
                .Member("bytes", box.bytes)
                .EndObject();
        std::cout << json.EndArray().EndObject().Text() << "\n";
        return kExitOk;
    }
    if (!read) {
        std::cout << "boxes " << UnknownState(error) << "\n";
        return kExitFailure;
    }
    // An empty list still counts as success.
    if (boxes.empty()) std::cout << "no boxes\n";
    // The number is left-aligned in six columns, so names line up.
    for (const Box &box : boxes) std::cout << std::left << std::setw(6) << box.number << box.name << "\n";
    return kExitOk;
}

}  // namespace
