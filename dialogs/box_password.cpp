/*
 * Runs a password dialog whose edit control is bound to password_ by DDX with a kMaxChars limit.
 * Its texts come from the resource module and it keeps itself topmost. OK is re-enabled or
 * disabled on every edit change and once at init.
 */
#include "dialogs/box_password.h"

#include "resources/mirvale/mirvale_ids.h"

BoxPassword::BoxPassword(const char *password) : CDialog(IDD_BOX_PASSWORD), password_(password) {}

void BoxPassword::DoDataExchange(CDataExchange *exchange)
{
    DDX_Text(exchange, IDC_BOX_PASSWORD_EDIT, password_);
    DDV_MaxChars(exchange, password_, kMaxChars);
}

BOOL BoxPassword::OnInitDialog()
{
    // The base call runs DDX first, so the edit already shows the given password when its length
    // is checked below.
    CDialog::OnInitDialog();
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    const struct {
        int control;  // 0: the caption
        UINT text;
    } texts[] = {
        {0, IDS_BOX_PASSWORD_CAPTION},
        {IDC_BOX_PASSWORD_PROMPT, IDS_BOX_PASSWORD_PROMPT},
        {IDC_BOX_PASSWORD_LABEL, IDS_BOX_PASSWORD_LABEL},
        {IDOK, IDS_BOX_PASSWORD_OK},
        {IDCANCEL, IDS_BOX_PASSWORD_CANCEL},
    };
    const HINSTANCE resources = AfxGetResourceHandle();
    for (const auto &entry : texts) {
        char text[256] = {};
        LoadStringA(resources, entry.text, text, sizeof text);
        if (entry.control == 0)
            SetWindowText(text);
        else
            SetDlgItemText(entry.control, text);
    }
    EnableOkFor(GetDlgItem(IDC_BOX_PASSWORD_EDIT)->GetWindowTextLength());
    return TRUE;
}

void BoxPassword::OnPasswordChange()
{
    CString text;
    GetDlgItemText(IDC_BOX_PASSWORD_EDIT, text);
    // Reads the control directly, since password_ is only updated when data is saved.
    EnableOkFor(text.GetLength());
}

// A password has 5 digits; an empty field stands for no password.
void BoxPassword::EnableOkFor(int length) { GetDlgItem(IDOK)->EnableWindow(length == 0 || length >= kMaxChars); }

BEGIN_MESSAGE_MAP(BoxPassword, CDialog)
ON_EN_CHANGE(IDC_BOX_PASSWORD_EDIT, &BoxPassword::OnPasswordChange)
END_MESSAGE_MAP()
