/*
 * Helpers for the Pradek tests: the path of the built library, range lists expanded into
 * identifier sets, and resources read through the platform's resource calls. ResourceBytes and
 * ResourceIds work on a module the caller has already loaded and keeps loaded. Wide and LoadWide
 * turn both expected and loaded texts into UTF-16 so they can be compared unit for unit.
 */
#include "pradek_library.h"

#include <sstream>

namespace pradektest {

std::string PradekPath() { return (mfptest::BuildDir() / "lib" / "libpradek.so").string(); }

std::set<int> Ids(const std::string &ranges)
{
    std::set<int> ids;
    std::stringstream stream(ranges);
    std::string part;
    // Parts are split on commas, and stoi skips the leading space after each comma. A part without
    // a dash gives one identifier and "4052-4060" gives nine. A reversed range adds nothing, and
    // an empty part, such as after a trailing comma, makes stoi throw.
    while (std::getline(stream, part, ',')) {
        size_t dash = part.find('-');
        int first = std::stoi(part.substr(0, dash));
        int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int id = first; id <= last; ++id) ids.insert(id);
    }
    return ids;
}

std::span<const uint8_t> ResourceBytes(HMODULE module, LPCSTR type, int id, WORD language)
{
    HRSRC resource = FindResourceExA(module, type, MAKEINTRESOURCEA(id), language);
    if (resource == nullptr) return {};
    // The span points straight at the data LockResource returns; nothing is copied.
    const auto *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
    return {bytes, SizeofResource(module, resource)};
}

std::set<int> ResourceIds(HMODULE module, LPCSTR type)
{
    std::set<int> ids;
    EnumResourceNamesA(
        module, type,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
            // Only integer identifiers are collected; names given as strings are skipped, but the
            // enumeration goes on.
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::set<int> *>(param)->insert(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::u16string Wide(const std::string &utf8)
{
    // The first call only measures the UTF-16 length, and the second fills a string of that size.
    // A measured length of 0 gives an empty result.
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::u16string units(static_cast<size_t>(size), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), reinterpret_cast<WCHAR *>(units.data()),
                        size);
    return units;
}

std::u16string LoadWide(HMODULE module, int id)
{
    const WCHAR *text = nullptr;
    // With a buffer size of 0, LoadStringW stores a read-only pointer to the text in the resource
    // into the buffer and returns its length. The text has no terminator, so the returned length
    // bounds the copy.
    int length = LoadStringW(module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) return {};
    return {reinterpret_cast<const char16_t *>(text), static_cast<size_t>(length)};
}

}  // namespace pradektest
