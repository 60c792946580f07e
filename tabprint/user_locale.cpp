/*
 * Reads the user's decimal separator, falling back to '.', and loads string resources into a
 * CString.
 */
#include "tabprint/user_locale.h"

namespace mfptabprint {

char UserDecimalSeparator()
{
    char buffer[8] = "";
    if (::GetLocaleInfoA(::GetUserDefaultLCID(), LOCALE_SDECIMAL, buffer, sizeof buffer) <= 0 || buffer[0] == '\0')
        return '.';
    return buffer[0];
}

CString LoadResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace mfptabprint
