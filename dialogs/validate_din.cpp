/*
 * A modal dialog for entering a five-digit DIN. On each edit change, the text is cut at its first
 * non-digit and written back with the caret kept inside it, and Continue is enabled once five
 * leading digits remain. OnOK accepts only exactly five digits; anything else shows a message and
 * the dialog stays open. OnWndMsg drops non-digit key messages sent to the dialog window.
 */
#include "dialogs/validate_din.h"

#include <algorithm>

#include "dialogs/digit_field.h"
#include "dialogs/job_option_message.h"
#include "resources/mirvale/mirvale_ids.h"

using mfpdialogs::IsAsciiDigit;

namespace {

constexpr int kDinLength = 5;

// The number of digits from the start up to the first non-digit.
int LeadingDigits(const CString &text)
{
    // "12a45" gives 2, and an empty text gives 0.
    int count = 0;
    while (count < text.GetLength() && IsAsciiDigit(text[count])) ++count;
    return count;
}

// WM_CHAR carries a character code and WM_KEYDOWN/WM_KEYUP a virtual-key code. The digit keys have
// '0'..'9' as both, so OnWndMsg's range test works for all three messages.
bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

}  // namespace

CValidateDIN::CValidateDIN(CWnd *parent) : CDialog(IDD_VALIDATE_DIN, parent) {}

BEGIN_MESSAGE_MAP(CValidateDIN, CDialog)
ON_EN_CHANGE(IDC_DIN_EDIT, &CValidateDIN::OnChangeDin)
END_MESSAGE_MAP()

void CValidateDIN::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_DIN_EDIT, m_din);
    // When the dialog loads, DDV_MaxChars limits the edit to five characters.
    DDV_MaxChars(exchange, m_din, kDinLength);
}

BOOL CValidateDIN::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Even five digits from the caller must be changed once before they can be sent.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CValidateDIN::OnChangeDin()
{
    m_din = mfpdialogs::FieldText(*this, IDC_DIN_EDIT);
    const int caret = mfpdialogs::FieldCaret(*this, IDC_DIN_EDIT);
    CWnd *continueButton = GetDlgItem(IDOK);
    if (m_din.GetLength() != kDinLength) continueButton->EnableWindow(FALSE);
    const int digits = LeadingDigits(m_din);
    if (digits < m_din.GetLength()) m_din = m_din.Left(digits);
    if (digits >= kDinLength) continueButton->EnableWindow(TRUE);
    // The caret is clamped to the cut length: a caret at 4 in "12a45" moves to 2.
    mfpdialogs::SetFieldText(*this, IDC_DIN_EDIT, m_din, std::min(caret, digits));
}

void CValidateDIN::OnOK()
{
    m_din = mfpdialogs::FieldText(*this, IDC_DIN_EDIT);
    if (m_din.GetLength() == kDinLength && LeadingDigits(m_din) == kDinLength) {
        mfpdialogs::SetFieldText(*this, IDC_DIN_EDIT, m_din);
        CDialog::OnOK();
        return;
    }
    mfpdialogs::ShowJobOptionMessage(m_hWnd, IDS_MIRVALE_INVALID_DIN);
}

BOOL CValidateDIN::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    // Keys addressed to the dialog itself (not its field) go on only for digits.
    if (IsKeyMessage(message) && !(wParam >= '0' && wParam <= '9')) return TRUE;
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}
