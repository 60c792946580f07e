/*
 * Runs the department-code dialog. On each edit, OnChangeCode filters the field down to ASCII
 * digits, keeps m_code equal to what the field shows and enables the continue button by length.
 * DoDataExchange moves m_code into the field at start and back out, capped at five characters, on
 * OK. At init the caption, notice, label and both button texts are loaded from the string table
 * over the template's texts. OnOK turns the all-zero code away before the dialog can end.
 */
#include "dialogs/dept_code.h"

#include "dialogs/digit_field.h"
#include "resources/mirvale/mirvale_ids.h"

using mfpdialogs::IsAsciiDigit;

namespace {

constexpr int kCodeLength = 5;

// Each text comes from Mirvale's string table, at most 255 characters.
void SetTextFromString(CWnd &window, UINT stringId)
{
    // Zero-filled, so a string id that loads nothing leaves the window with empty text;
    // LoadStringA stops at 255 characters plus the terminator.
    char text[256] = {};
    ::LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text);
    window.SetWindowText(text);
}

}  // namespace

// One pass that keeps digits in order: "12a3" gives "123" with removed true, and "" gives "" with
// removed false.
CString KeepAsciiDigits(const CString &code, bool &removed)
{
    CString digits;
    removed = false;
    for (int i = 0; i < code.GetLength(); ++i) {
        if (IsAsciiDigit(code[i]))
            digits += code[i];
        else
            removed = true;
    }
    return digits;
}

CDeptCode::CDeptCode(CWnd *parent) : CDialog(IDD_DEPT_CODE, parent) {}

BEGIN_MESSAGE_MAP(CDeptCode, CDialog)
ON_EN_CHANGE(IDC_DEPT_CODE_EDIT, &CDeptCode::OnChangeCode)
END_MESSAGE_MAP()

void CDeptCode::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_DEPT_CODE_EDIT, m_code);
    // On load this limits the field to five characters; on OK a longer text fails validation and
    // the dialog stays open.
    DDV_MaxChars(exchange, m_code, kCodeLength);
    DDX_Control(exchange, IDC_DEPT_CODE_EDIT, m_codeEdit);
}

BOOL CDeptCode::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Kept topmost because the exports show this dialog without a parent window, so nothing else
    // holds it in front.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    SetTextFromString(*this, IDS_MIRVALE_DEPT_CODE_CAPTION);
    SetTextFromString(*GetDlgItem(IDC_DEPT_CODE_NOTICE), IDS_MIRVALE_DEPT_CODE_NOTICE);
    SetTextFromString(*GetDlgItem(IDC_DEPT_CODE_LABEL), IDS_MIRVALE_DEPT_CODE_LABEL);
    SetTextFromString(*GetDlgItem(IDOK), IDS_MIRVALE_DEPT_CODE_CONTINUE);
    SetTextFromString(*GetDlgItem(IDCANCEL), IDS_MIRVALE_DEPT_CODE_ABORT);
    return TRUE;
}

void CDeptCode::OnChangeCode()
{
    bool removed = false;
    const CString typed = mfpdialogs::FieldText(*this, IDC_DEPT_CODE_EDIT);
    // The caret is read before anything is written back, because SetFieldText moves it.
    const int caret = mfpdialogs::FieldCaret(*this, IDC_DEPT_CODE_EDIT);
    m_code = KeepAsciiDigits(typed, removed);
    // Counts filtered digits only, so typing "12ab3" keeps three digits and the button stays
    // disabled.
    GetDlgItem(IDOK)->EnableWindow(m_code.GetLength() >= kCodeLength);
    // When nothing was cut, the field already shows m_code, so it is left alone and the caret
    // stays where the user put it.
    if (!removed) return;
    bool removedBeforeCaret = false;
    // Maps the caret into the filtered text: "x" typed into "12|3" gives "12x3" with caret 3; the
    // kept part before it is "12", so the caret goes to 2.
    const int keptBeforeCaret = KeepAsciiDigits(typed.Left(caret), removedBeforeCaret).GetLength();
    mfpdialogs::SetFieldText(*this, IDC_DEPT_CODE_EDIT, m_code, keptBeforeCaret);
}

void CDeptCode::OnOK()
{
    if (m_code == "00000") {
        // Five zeros are no department: the user is put back into the field, without a message.
        m_codeEdit.SetFocus();
        // Selects the whole code so that the next digits typed replace it.
        m_codeEdit.SetSel(0, -1);
        m_codeEdit.SendMessage(EM_SCROLLCARET);
        return;
    }
    CDialog::OnOK();
}
