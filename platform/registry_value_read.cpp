/*
 * Wraps RegQueryValueExA for single-value reads into a fixed stack buffer, turning any failed call
 * or unwanted type into nullopt.
 */
#include "platform/registry_value_read.h"

#include <cstring>

namespace mfpwin {

std::optional<std::string> ReadRegistryText(HKEY key, const char *name, TextTypes types)
{
    char text[kRegistryTextLimit] = {};
    DWORD size = sizeof text;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(text), &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && !(types == TextTypes::PlainOrExpandable && type == REG_EXPAND_SZ)) return std::nullopt;
    // The buffer starts zeroed and strnlen stops at size, so text stored without a terminator is
    // still cut at its real length.
    return std::string(text, strnlen(text, size));
}

std::optional<DWORD> ReadRegistryDword(HKEY key, const char *name)
{
    DWORD value = 0, size = sizeof value, type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

}  // namespace mfpwin
