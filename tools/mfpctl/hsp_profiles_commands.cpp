// mfpctl hsp and profiles: the device's HSP setting (GetHSPStatusEx) and its advanced-profile
// table (GetAdvancedProfileStrings), both of libmirvale.so.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "device_question.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"

using namespace mfpctl;

namespace {

int RunHsp(const Arguments &arguments);
int RunProfiles(const Arguments &arguments);

const CommandGroup kHspGroup{
    "hsp", "whether the device's HSP setting is on (GetHSPStatusEx)",
    "usage: mfpctl hsp PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetHSPStatusEx of libmirvale.so for the printer.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, hsp (1, 0 or null when unknown), error\n"
    "\n"
    "exit: 0 on, 3 off, 1 unknown (the device did not answer or cannot be asked), library not\n"
    "     loadable, 2 wrong usage.\n",
    RunHsp};

const CommandGroup kProfilesGroup{
    "profiles", "the device's advanced-profile lists and settings (GetAdvancedProfileStrings)",
    "usage: mfpctl profiles PRINTER [--brand N] [--json]\n"
    "\n"
    "Calls GetAdvancedProfileStrings of libmirvale.so and shows the rows of its three lists and\n"
    "its five settings.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, lists (three arrays of texts), settings (or null when\n"
    "             unknown), error, messages\n"
    "\n"
    "exit: 0 read, 1 the device cannot be asked or did not answer every setting, library not\n"
    "     loadable, 2 wrong usage.\n",
    RunProfiles};

MFPCTL_COMMAND_GROUP(kHspGroup);
MFPCTL_COMMAND_GROUP(kProfilesGroup);

using HspExport = int (*)(char *, char *, HANDLE, int *);
using ProfilesExport = int (*)(int *, char *, char *, char *, HANDLE);

// Calls GetHSPStatusEx with no handle and no out pointer; its return value is the setting, and the
// last error decides whether that value is used.
int RunHsp(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kHspGroup, arguments, line); code != kExitOk) return code;
    DriverLibrary mirvale("libmirvale.so");
    auto hsp = mirvale.Find<HspExport>("GetHSPStatusEx");
    if (hsp == nullptr) return Failure("cannot call GetHSPStatusEx of " + mirvale.Path());
    // The seeded error is non-zero, so the answer counts as known only when the export itself sets
    // the last error to 0; otherwise the return value is ignored.
    SetLastError(0xDEAD);
    const int on = hsp(line.printer.data(), line.brand.data(), nullptr, nullptr);
    const DWORD error = GetLastError();
    const bool known = error == 0;
    if (line.json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("printer", line.printer).Key("hsp");
        // When unknown, hsp is null and error holds a reason; when known, error is null and hsp is
        // the raw return value.
        known ? out.Int(on) : out.Null();
        out.Key("error");
        out.StringOrNull(!known, DeviceErrorReason(error));
        std::cout << out.EndObject().Text() << "\n";
    } else if (known)
        std::cout << "hsp " << (on ? "on" : "off") << "\n";
    else
        std::cout << "hsp unknown (device did not answer: " << DeviceErrorReason(error) << ")\n";
    if (!known) return kExitFailure;
    // There are three exits: 1 when unknown, 0 for any non-zero return (on), and kExitNo for 0
    // (off).
    return on ? kExitOk : kExitNo;
}

// The non-empty rows of a list: slot texts bounded by the slot size.
std::vector<std::pair<int, std::string>> Rows(const char *list, int rows)
{
    std::vector<std::pair<int, std::string>> found;
    for (int row = 1; row <= rows; ++row) {
        const char *slot = list + row * MIRVALE_PROFILE_SLOT_SIZE;
        const size_t length = strnlen(slot, MIRVALE_PROFILE_SLOT_SIZE);
        if (length > 0) found.emplace_back(row, std::string(slot, length));
    }
    return found;
}

int RunProfiles(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kProfilesGroup, arguments, line); code != kExitOk) return code;
    DriverLibrary mirvale("libmirvale.so");
    auto profiles = mirvale.Find<ProfilesExport>("GetAdvancedProfileStrings");
    if (profiles == nullptr) return Failure("cannot call GetAdvancedProfileStrings of " + mirvale.Path());
    // texts is zero-filled, so slots the export leaves untouched read as empty rows.
    std::vector<char> texts(MIRVALE_PROFILE_TEXT_SIZE);
    int settings[MIRVALE_PROFILE_SETTINGS] = {};
    SetLastError(0xDEAD);
    const int result = profiles(settings, texts.data(), line.printer.data(), line.brand.data(), nullptr);
    const DWORD error = GetLastError();
    // Each list takes its row count plus two slots (slot 0 and one after its last row), so list 2
    // begins LIST1_ROWS + 2 slots in, and list 3 after both lists and four spare slots.
    const char *lists[] = {texts.data(), texts.data() + (MIRVALE_PROFILE_LIST1_ROWS + 2) * MIRVALE_PROFILE_SLOT_SIZE,
                           texts.data() + (MIRVALE_PROFILE_LIST1_ROWS + MIRVALE_PROFILE_LIST2_ROWS + 4) *
                                              MIRVALE_PROFILE_SLOT_SIZE};
    const int rows[] = {MIRVALE_PROFILE_LIST1_ROWS, MIRVALE_PROFILE_LIST2_ROWS, MIRVALE_PROFILE_LIST3_ROWS};
    // The settings are known only when the call returns 1 and the export set the last error to 0.
    const bool known = result == 1 && error == 0;
    if (line.json) {
        mfpjson::JsonWriter out;
        // JSON output always carries the three lists, even when the call failed, and drops the row
        // numbers that the text output shows.
        out.BeginObject().Member("printer", line.printer).Key("lists").BeginArray();
        for (int list = 0; list < 3; ++list) {
            out.BeginArray();
            for (const auto &[row, text] : Rows(lists[list], rows[list])) out.String(text);
            out.EndArray();
        }
        out.EndArray().Key("settings");
        if (known) {
            out.BeginArray();
            for (int setting : settings) out.Int(setting);
            out.EndArray();
        } else {
            out.Null();
        }
        out.Key("error");
        // error carries a reason only when the settings are unknown.
        out.StringOrNull(!known, DeviceErrorReason(error));
        AddMessages(out);
        std::cout << out.EndObject().Text() << "\n";
    } else {
        // Text output stops at a failed call, but a call that returned 1 with a non-zero last
        // error still prints its lists before reporting the settings as unknown and exiting 1.
        if (result != 1) {
            std::cout << "profiles unknown (device did not answer: " << DeviceErrorReason(error) << ")\n";
            return kExitFailure;
        }
        for (int list = 0; list < 3; ++list)
            for (const auto &[row, text] : Rows(lists[list], rows[list]))
                std::cout << "list" << list + 1 << "[" << row << "] " << text << "\n";
        if (known) {
            std::cout << "settings";
            for (int value : settings) std::cout << " " << value;
            std::cout << "\n";
        } else {
            std::cout << "settings unknown (device did not answer: " << DeviceErrorReason(error) << ")\n";
        }
    }
    return known ? kExitOk : kExitFailure;
}

}  // namespace
