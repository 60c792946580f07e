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

void ShowJobOptionMessage(HWND owner, UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    ::MessageBoxA(owner, text, kJobOptionCaption, MB_OK);
}

}  // namespace mfpdialogs
