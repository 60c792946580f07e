/*
 * Converts text between the process code page and UTF-8 by way of UTF-16, and rewrites the "&"
 * mnemonic marks of window text into GTK's "_" form or strips them. Both conversions return an
 * empty string for empty input or when any conversion step fails.
 */
#include "user/gtk/gtk_text.h"

#include <glib.h>

#include <memory>
#include <vector>

#include "mfpwin/codepage.h"

namespace mfpwin::user {

std::string ProcessTextToUtf8(const std::string &text)
{
    if (text.empty()) return {};
    int length = static_cast<int>(text.size());
    // The call without a buffer only measures how many UTF-16 units the text needs, so the vector
    // below is sized exactly.
    int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) return {};
    std::vector<WCHAR> wide(static_cast<size_t>(wideLength));
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), wideLength);
    // GLib allocates the UTF-8 result; the unique_ptr frees it with g_free on every path,
    // including after it is copied into the string.
    std::unique_ptr<gchar, decltype(&g_free)> utf8(
        g_utf16_to_utf8(reinterpret_cast<const gunichar2 *>(wide.data()), wideLength, nullptr, nullptr, nullptr),
        g_free);
    return utf8 ? std::string(utf8.get()) : std::string();
}

std::string Utf8ToProcessText(const std::string &utf8)
{
    glong wideLength = 0;
    std::unique_ptr<gunichar2, decltype(&g_free)> wide(
        g_utf8_to_utf16(utf8.c_str(), static_cast<glong>(utf8.size()), nullptr, &wideLength, nullptr), g_free);
    if (!wide || wideLength <= 0) return {};
    const auto *source = reinterpret_cast<LPCWSTR>(wide.get());
    // Measures first, as above; the explicit source length means no terminator is counted or
    // written.
    int length = WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(wideLength), nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(wideLength), text.data(), length, nullptr, nullptr);
    return text;
}

std::string MnemonicLabel(const std::string &utf8)
{
    std::string label;
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '&' && i + 1 < utf8.size()) {
            // A doubled "&" gives one literal "&"; any other "&" turns the next byte into the
            // mnemonic. Example: "a&&b&c" gives "a&b_c". A lone "&" at the end fails the bounds
            // test and is kept by the last branch.
            label += utf8[++i] == '&' ? "&" : std::string("_") + utf8[i];
        } else if (c == '_') {
            // GTK would read a single "_" as a mnemonic mark, so a literal underscore is doubled.
            label += "__";
        } else {
            label += c;
        }
    }
    return label;
}

std::string WithoutMnemonic(const std::string &utf8)
{
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Skipping the "&" keeps the byte after it, so "&&" leaves one "&"; a lone "&" at the end
        // is kept.
        if (utf8[i] == '&' && i + 1 < utf8.size()) ++i;
        text += utf8[i];
    }
    return text;
}

}  // namespace mfpwin::user
