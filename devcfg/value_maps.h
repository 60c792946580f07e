// The device's paper-size and media codes in the record's numbering, and the paper size of the
// user's locale.
#pragma once

namespace mfpdevcfg {

// Paper-size code of the tray table -> record code; codes without a record code (25 among them)
// give the locale's default.
int MapPaperSizeCode(long deviceCode, long trayKind);
// Media code of the tray table -> record code; unknown codes give 0.
int MapMediaCode(long deviceCode, int modelCode);
// 0 (letter) for English (United States, Canada) and French (Canada), else 2 (A4). The language
// is the user's default language on the NT family, the "Locale" text of the user's
// "Control Panel\International" key (hexadecimal) on other systems.
int LocaleDefaultPaperCode();
// The same rule for a given language identifier.
int PaperCodeForLanguage(unsigned languageId);

}  // namespace mfpdevcfg
