/*
 * Finds the full path of a driver file whose name contains a given text, ignoring ASCII case.
 * FindDriverFile reads the printer's level-3 driver record and searches its dependent-file list,
 * then its data, help and configuration files. FindDependentFile9x reads the "Dependent Files"
 * value of the 9x driver key and joins a match with the system directory. Both test candidates
 * with Contains and copy the first match through CopyWhole, which fails rather than truncate.
 */
#include "address/driver_files.h"
#include "common/ascii_case.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mfpaddress {

namespace {

bool Contains(std::string_view haystack, const std::string &upperNeedle)
{
    return mfpcommon::AsciiUpperCopy(haystack).find(upperNeedle) != std::string::npos;
}

// Copies text whole into the zero-filled buffer; false when it does not fit.
bool CopyWhole(const std::string &text, char *path, size_t pathSize)
{
    // The buffer needs room for the terminator, so a 10-byte buffer takes at most 9 characters.
    if (text.size() >= pathSize) return false;
    std::memset(path, 0, pathSize);
    std::memcpy(path, text.data(), text.size());
    return true;
}

// Names of a list of zero-terminated texts ended by an empty one, read within size bytes.
std::vector<std::string_view> NameList(const char *list, size_t size)
{
    std::vector<std::string_view> names;
    size_t at = 0;
    while (list != nullptr && at < size && list[at] != '\0') {
        // strnlen stops at size, so a last name with no terminator inside the range is cut there
        // rather than read past.
        const size_t length = strnlen(list + at, size - at);
        names.emplace_back(list + at, length);
        at += length + 1;
    }
    return names;
}

constexpr const char *k9xDriversKey = "System\\CurrentControlSet\\Control\\Print\\Environments\\Windows 4.0\\Drivers\\";
constexpr DWORD kDependentFilesLimit = 4096;

}  // namespace

int FindDriverFile(HANDLE printer, const char *name, char *path, size_t pathSize)
{
    if (name == nullptr || path == nullptr || pathSize == 0) return 0;
    DWORD needed = 0;
    GetPrinterDriverA(printer, nullptr, 3, nullptr, 0, &needed);
    // The first call only asks for the size; a needed size below the record's own size means the
    // driver record cannot be read.
    if (needed < sizeof(DRIVER_INFO_3A)) return 0;
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterDriverA(printer, nullptr, 3, buffer.data(), needed, &needed)) return 0;
    const auto *info = reinterpret_cast<const DRIVER_INFO_3A *>(buffer.data());
    const std::string wanted = mfpcommon::AsciiUpperCopy(name);

    std::vector<std::string_view> candidates;
    if (info->pDependentFiles != nullptr) {
        // The list lies inside the buffer; bound the walk by what is left of it.
        const size_t offset =
            static_cast<size_t>(reinterpret_cast<const BYTE *>(info->pDependentFiles) - buffer.data());
        if (offset < buffer.size()) candidates = NameList(info->pDependentFiles, buffer.size() - offset);
    }
    for (const char *file : {info->pDataFile, info->pHelpFile, info->pConfigFile})
        if (file != nullptr) candidates.emplace_back(file);
    for (std::string_view candidate : candidates)
        if (Contains(candidate, wanted)) return CopyWhole(std::string(candidate), path, pathSize) ? 1 : 0;
    return 0;
}

int FindDependentFile9x(const char *driverName, const char *name, char *path, size_t pathSize)
{
    if (driverName == nullptr || name == nullptr || path == nullptr || pathSize == 0) return 0;
    const std::string keyPath = std::string(k9xDriversKey) + driverName;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    // Two zero bytes past the limit keep the list terminated even when the value fills all 4096
    // bytes.
    std::vector<char> list(kDependentFilesLimit + 2, '\0');
    DWORD size = kDependentFilesLimit;
    const LSTATUS status =
        RegQueryValueExA(key, "Dependent Files", nullptr, nullptr, reinterpret_cast<BYTE *>(list.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return 0;
    const std::string wanted = mfpcommon::AsciiUpperCopy(name);
    for (std::string_view listed : NameList(list.data(), size)) {
        if (!Contains(listed, wanted)) continue;
        char directory[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryA(directory, sizeof directory);
        // GetSystemDirectoryA returns 0 on failure and the size it needs when the buffer is too
        // small.
        if (length == 0 || length >= sizeof directory) return 0;
        std::string joined(directory, length);
        // Join with the separator the directory itself uses, so the path stays loadable.
        const char separator = joined.find('/') != std::string::npos ? '/' : '\\';
        if (joined.back() != '/' && joined.back() != '\\') joined += separator;
        joined += listed;
        return CopyWhole(joined, path, pathSize) ? 1 : 0;
    }
    return 0;
}

}  // namespace mfpaddress
