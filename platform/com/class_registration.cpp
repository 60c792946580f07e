// Where a class's servers are registered: HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 and
// \LocalServer32, each with the server's path or command line as its default value.
#include <cstring>
#include <vector>

#include "com/com_internal.h"
#include "mfpwin/registry.h"

namespace mfpwin::com {

namespace {

constexpr DWORD kMaxServerText = 1024;  // a path or command line longer than this is no server

}  // namespace

std::string ClassKeyPath(REFCLSID clsid)
{
    char text[39];
    StringFromGUIDA(clsid, text, sizeof text);
    return std::string("CLSID\\") + text;
}

std::optional<std::string> RegisteredServer(REFCLSID clsid, const char *serverKind)
{
    const std::string path = ClassKeyPath(clsid) + "\\" + serverKind;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    std::vector<char> value(kMaxServerText + 1, '\0');
    DWORD type = 0;
    DWORD size = kMaxServerText;
    const LSTATUS status =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(value.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    std::string text(value.data(), strnlen(value.data(), size));
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace mfpwin::com
