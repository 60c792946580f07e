// Window text is in the process code page; GTK wants UTF-8. Mnemonics are marked with "&" in window
// text and with "_" in GTK.
#pragma once

#include <string>

namespace mfpwin::user {

std::string ProcessTextToUtf8(const std::string &text);
// The characters of one typed UTF-8 sequence in the process code page (empty when it has none).
std::string Utf8ToProcessText(const std::string &utf8);
// "&File" -> "_File", "&&" -> "&", "_" -> "__".
std::string MnemonicLabel(const std::string &utf8);
// The text without mnemonic marks: "&File" -> "File", "&&" -> "&".
std::string WithoutMnemonic(const std::string &utf8);

}  // namespace mfpwin::user
