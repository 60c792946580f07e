/*
 * Reads and writes a dialog control's text and caret by control id. Both writers compare with the
 * control's current text first, so an unchanged text sends nothing. The caret overload then puts
 * an empty selection at the given position.
 */
#include "dialogs/digit_field.h"

namespace mfpdialogs {

CString FieldText(const CWnd &dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

void SetFieldText(CWnd &dialog, int id, const CString &text)
{
    if (FieldText(dialog, id) == text) return;
    dialog.SetDlgItemText(id, text);
}

void SetFieldText(CWnd &dialog, int id, const CString &text, int caret)
{
    if (FieldText(dialog, id) == text) return;
    dialog.SetDlgItemText(id, text);
    ::SendDlgItemMessageA(dialog.m_hWnd, id, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

int FieldCaret(const CWnd &dialog, int id)
{
    DWORD start = 0, end = 0;
    ::SendDlgItemMessageA(dialog.m_hWnd, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                          reinterpret_cast<LPARAM>(&end));
    // The end of the selection is used as the caret; a selection made backwards is not told apart.
    return static_cast<int>(end);
}

}  // namespace mfpdialogs
