// Helpers the entry dialogs share for their digit fields.
#pragma once

#include "afx/afx.h"

namespace mfpdialogs {

// An ASCII digit "0" to "9"; bytes of other code pages are never digits.
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Writes the text into the dialog's control only when it differs from what the control shows,
// so that a change handler that writes its field back does not run again for its own write.
void SetFieldText(CWnd &dialog, int id, const CString &text);
// The same for a field whose characters were cut: when it writes, the caret is put at caret (the
// characters kept before the person's caret), so that the next one typed lands where they were
// typing rather than at the start.
void SetFieldText(CWnd &dialog, int id, const CString &text, int caret);

// Where the caret is in the control (the end of its selection).
int FieldCaret(const CWnd &dialog, int id);

// The control's text as it is now.
CString FieldText(const CWnd &dialog, int id);

}  // namespace mfpdialogs
