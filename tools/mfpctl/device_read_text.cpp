#include "device_read_text.h"

namespace mfpctl {

std::string AnsiToUtf8(const std::string &text)
{
    if (text.empty()) return text;
    const int length = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wideSize <= 0) return text;
    std::u16string units(static_cast<size_t>(wideSize), u'\0');
    auto *wideText = reinterpret_cast<LPWSTR>(units.data());
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wideText, wideSize);
    const int size = WideCharToMultiByte(CP_UTF8, 0, wideText, wideSize, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return text;
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wideText, wideSize, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace mfpctl
