/*
 * Owns one open registry key handle. It closes the handle on destruction and moves ownership on
 * move, so each handle is closed once. Open and Create fill the out key only on success, closing
 * any handle it held before. The query, set and enumeration members act on that handle and return
 * registry statuses unchanged.
 */
#include "reg_key.h"

#include <utility>

namespace mfpwin::spooler {

RegKey::~RegKey()
{
    if (key_) RegCloseKey(key_);
}

RegKey::RegKey(RegKey &&other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegKey &RegKey::operator=(RegKey &&other) noexcept
{
    if (this != &other) {
        if (key_) RegCloseKey(key_);
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}

LSTATUS RegKey::Open(HKEY root, const std::string &path, REGSAM access, RegKey &out)
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExA(root, path.c_str(), 0, access, &key);
    // Assigning an empty RegKey closes the old handle through move assignment before the new one
    // is stored.
    if (status == ERROR_SUCCESS) out = RegKey(), out.key_ = key;
    return status;
}

LSTATUS RegKey::Create(HKEY root, const std::string &path, RegKey &out, bool *created)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LSTATUS status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                           nullptr, &key, &disposition);
    if (status == ERROR_SUCCESS) out = RegKey(), out.key_ = key;
    // created is false both on failure and when an existing key was only opened.
    if (created) *created = status == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    return status;
}

LSTATUS RegKey::Query(const char *name, DWORD &type, std::vector<BYTE> &data) const
{
    // Most values are short: one call with a small buffer, a second only when it did not fit.
    data.resize(256);
    // Example: for a 1000-byte value, the first call with 256 bytes gets ERROR_MORE_DATA and a
    // size of 1000. After a resize, the second call succeeds and data is trimmed to the size
    // actually returned. After four tries the call gives up with ERROR_MORE_DATA.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(data.size());
        const LSTATUS status = RegQueryValueExA(key_, name, nullptr, &type, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            return status;
        }
        if (status != ERROR_MORE_DATA) return status;
        data.resize(size);  // the value may still grow between the calls: try again
    }
    return ERROR_MORE_DATA;
}

LSTATUS RegKey::Set(const char *name, DWORD type, const void *data, DWORD size) const
{
    return RegSetValueExA(key_, name, 0, type, static_cast<const BYTE *>(data), size);
}

LSTATUS RegKey::SetText(const char *name, const std::string &text) const
{
    // The size counts the terminating zero.
    return Set(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

LSTATUS RegKey::SetDword(const char *name, DWORD value) const { return Set(name, REG_DWORD, &value, sizeof value); }

LSTATUS RegKey::SetMultiText(const char *name, const std::vector<std::string> &texts) const
{
    std::string joined;
    // Each text gets its terminator, and the list gets one more. So {"a","b"} is stored as
    // "a\0b\0\0", and an empty list as a single zero.
    for (const auto &text : texts) joined.append(text).push_back('\0');
    joined.push_back('\0');
    return Set(name, REG_MULTI_SZ, joined.data(), static_cast<DWORD>(joined.size()));
}

std::vector<std::string> RegKey::SubkeyNames() const
{
    std::vector<std::string> names;
    char name[MFP_REG_MAX_KEY_NAME + 1];
    // The walk ends at the first status other than success or ERROR_MORE_DATA, normally
    // ERROR_NO_MORE_ITEMS after the last subkey.
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        const LSTATUS status = RegEnumKeyExA(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;  // longer than any key name may be: not one of ours
        if (status != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

}  // namespace mfpwin::spooler
