#include "submissions.h"

#include <cstring>
#include <string>

#include "install/submission_record.h"
#include "mfpwin.h"

namespace jobwatch {

namespace {

bool ReadText(HKEY key, const char *name, std::string &text)
{
    char buffer[261] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    text.assign(buffer, strnlen(buffer, sizeof buffer));
    return true;
}

}  // namespace

std::vector<Submission> TakeSubmissions()
{
    std::vector<Submission> taken;
    const std::string parent = std::string(mfpinstall::kSubmissionsParent) + "\\" + mfpinstall::kSubmissionsKey;
    HKEY submissions = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, parent.c_str(), 0, KEY_ALL_ACCESS, &submissions) != ERROR_SUCCESS)
        return taken;
    std::vector<std::string> ids;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(submissions, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ids.emplace_back(name, length);
    }
    for (const std::string &id : ids) {
        HKEY record = nullptr;
        if (RegOpenKeyExA(submissions, id.c_str(), 0, KEY_READ, &record) != ERROR_SUCCESS) continue;
        Submission submission{id, {}, {}};
        const bool complete =
            ReadText(record, "Printer", submission.printer) && ReadText(record, "Address", submission.address);
        RegCloseKey(record);
        if (!complete) continue;
        RegDeleteTreeA(submissions, id.c_str());
        RegDeleteKeyA(submissions, id.c_str());
        taken.push_back(std::move(submission));
    }
    RegCloseKey(submissions);
    return taken;
}

}  // namespace jobwatch
