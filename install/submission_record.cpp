/*
 * Builds the path of one submission's key below HKEY_CURRENT_USER and writes the job's address and
 * printer there as string values. SubmissionKeyPath formats into a fixed kKeyPathSize buffer and
 * refuses any path that would be cut short. WriteSubmissionRecord uses that path, creates or opens
 * the key, and closes it whether or not the writes succeed.
 */
#include "install/submission_record.h"

#include <cstdio>

#include "mfpwin.h"

namespace mfpinstall {

std::optional<std::string> SubmissionKeyPath(const std::string &submissionId)
{
    char path[kKeyPathSize];
    const int length =
        std::snprintf(path, sizeof path, "%s\\%s\\%s", kSubmissionsParent, kSubmissionsKey, submissionId.c_str());
    // snprintf returns the length it would have written, so a path of 272 characters (273 bytes
    // with the terminator) counts as too long rather than being truncated.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) return std::nullopt;
    return std::string(path, static_cast<size_t>(length));
}

static bool SetText(HKEY key, const char *name, const std::string &text)
{
    // The size includes the terminating zero, which a REG_SZ value is stored with.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool WriteSubmissionRecord(const std::string &submissionId, const std::string &printer, const std::string &address)
{
    const std::optional<std::string> path = SubmissionKeyPath(submissionId);
    if (!path) return false;
    HKEY key = nullptr;
    DWORD disposition = 0;
    char noClass[] = "";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path->c_str(), 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, &disposition) != ERROR_SUCCESS)
        return false;
    // Short-circuit: Printer is not written when Address fails.
    const bool written = SetText(key, "Address", address) && SetText(key, "Printer", printer);
    RegCloseKey(key);
    return written;
}

}  // namespace mfpinstall
