// Small helpers the tab dialogs share: the user's decimal separator and resource texts.
#pragma once

#include "afx/afx.h"

namespace mfptabprint {

// The first character of the user's decimal separator ("." when the locale gives none).
char UserDecimalSeparator();

// A string resource of the current module ("" when missing).
CString LoadResourceText(UINT id);

}  // namespace mfptabprint
