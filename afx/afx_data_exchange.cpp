/*
 * Moves values between a dialog's controls and its members, and checks them. Each DDX_ function
 * first calls PrepareCtrl or PrepareEditCtrl, which records the control in m_idLastControl. It
 * then reads the control into the member when m_bSaveAndValidate is set, and writes the member
 * into the control otherwise. Numbers are parsed and formatted with "." as the decimal point,
 * whatever the process locale. On bad input, FailWithPrompt shows a message box, and Fail focuses
 * the recorded control and throws AfxDataExchangeFailure. A DDV_ check works on the control
 * recorded by the DDX_ call made just before it.
 */
#include "afx_data_exchange.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "afx_window.h"
#include "common/ascii_case.h"

namespace {

bool IsEdit(HWND control)
{
    // A class name longer than 15 characters is cut short by GetClassNameA, so it can never equal
    // the short edit class name.
    char className[16];
    // Window class names ignore case, so the comparison ignores ASCII case too.
    return GetClassNameA(control, className, sizeof className) > 0 && mfpcommon::EqualsAsciiNoCase(className, WC_EDITA);
}

bool IsComboBox(HWND control)
{
    char className[16];
    return GetClassNameA(control, className, sizeof className) > 0 &&
           mfpcommon::EqualsAsciiNoCase(className, WC_COMBOBOXA);
}

CString ControlText(CDataExchange *exchange, int id)
{
    CString text;
    exchange->m_pDlgWnd->GetDlgItemText(id, text);
    return text;
}

// A whole number with optional blanks around it and an optional sign; false for anything else,
// an empty text, or a value outside [lowest, highest].
bool ParseInteger(const CString &text, long long lowest, long long highest, long long &value)
{
    const char *start = text;
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    if (*start == '\0') return false;
    char *end = nullptr;
    // errno is cleared so that an ERANGE seen afterwards can only come from this strtoll call.
    errno = 0;
    // strtoll takes the sign itself. For " -42 ", start points at '-', value is -42, end stops at
    // the trailing blank, and the blanks are skipped. For "12abc", end stops at 'a' and the result
    // is false.
    value = std::strtoll(start, &end, 10);
    // end == start means no digits were read, as for a lone "+".
    if (end == start || errno == ERANGE) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // The range check is what rejects a negative UINT: "-1" parses to -1, but lowest is 0 there.
    return *end == '\0' && value >= lowest && value <= highest;
}

// A number written with "." as the decimal point, whatever the process locale says.
bool ParseReal(const CString &text, double &value)
{
    // The C numeric locale is created once, on the first call; a function-local static is
    // initialised once even when several threads call.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const char *start = text;
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    if (*start == '\0') return false;
    char *end = nullptr;
    // strtod_l parses with the C locale object directly, so "1.5" is read the same way under a
    // locale whose decimal point is a comma.
    value = strtod_l(start, &end, cLocale);
    if (end == start) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    return *end == '\0';
}

CString FormatReal(double value, int digits)
{
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // uselocale changes only the calling thread's locale, and the previous one is put back right
    // after Format. Other code on this thread keeps its own number format.
    locale_t previous = uselocale(cLocale);
    CString text;
    // %.*g prints that many significant digits: 1234567.0 with 6 gives "1.23457e+06", and 0.1
    // gives "0.1".
    text.Format("%.*g", digits, value);
    uselocale(previous);
    return text;
}

template <typename Integer>
void ExchangeInteger(CDataExchange *exchange, int id, Integer &value, long long lowest, long long highest,
                     const char *format)
{
    // The edit form is prepared so that a failed parse also selects the whole text for retyping.
    exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        long long parsed = 0;
        // FailWithPrompt does not return, so the assignment below only runs with a value that
        // parsed and lies within [lowest, highest].
        if (!ParseInteger(ControlText(exchange, id), lowest, highest, parsed))
            exchange->FailWithPrompt(AFX_PROMPT_PARSE_INT);
        // The callers' bounds are those of Integer itself, so this cast keeps the parsed value
        // unchanged.
        value = static_cast<Integer>(parsed);
    } else {
        CString text;
        // The format must match Integer: "%d" for int, "%u" for UINT, "%ld" for long.
        text.Format(format, value);
        exchange->m_pDlgWnd->SetDlgItemText(id, text);
    }
}

template <typename Real> void ExchangeReal(CDataExchange *exchange, int id, Real &value, int digits)
{
    exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(exchange, id), parsed)) exchange->FailWithPrompt(AFX_PROMPT_PARSE_REAL);
        // For float, the double that was parsed is rounded to the nearest float.
        value = static_cast<Real>(parsed);
    } else {
        exchange->m_pDlgWnd->SetDlgItemText(id, FormatReal(value, digits));
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    // The field holds the control's window handle. It is null when the dialog has no control with
    // this id.
    m_idLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // The flag is cleared here, so only PrepareEditCtrl leaves it set for the next Fail.
    m_bEditLastControl = false;
    return m_idLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // The focus is not moved in a load pass or when no control was recorded, but the exception is
    // thrown either way.
    if (m_bSaveAndValidate && m_idLastControl != nullptr) {
        ::SetFocus(m_idLastControl);
        // EM_SETSEL with 0 and -1 selects all of the text. This is only done when the control was
        // prepared as an edit and its class really is the edit class.
        if (m_bEditLastControl && IsEdit(m_idLastControl)) ::SendMessageA(m_idLastControl, EM_SETSEL, 0, -1);
    }
    // UpdateData catches this and returns FALSE, so the exchanges after the failing one do not
    // run.
    throw AfxDataExchangeFailure{};
}

void CDataExchange::FailWithPrompt(const CString &prompt)
{
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    Fail();
}

void DDX_Text(CDataExchange *exchange, int id, CString &value)
{
    exchange->PrepareEditCtrl(id);
    // Strings are taken exactly as typed, without trimming or a length check.
    if (exchange->m_bSaveAndValidate)
        value = ControlText(exchange, id);
    else
        exchange->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange *exchange, int id, int &value)
{
    ExchangeInteger(exchange, id, value, INT_MIN, INT_MAX, "%d");
}

void DDX_Text(CDataExchange *exchange, int id, UINT &value) { ExchangeInteger(exchange, id, value, 0, UINT_MAX, "%u"); }

void DDX_Text(CDataExchange *exchange, int id, long &value)
{
    ExchangeInteger(exchange, id, value, LONG_MIN, LONG_MAX, "%ld");
}

// 6 and 15 are the decimal digits that float and double keep (FLT_DIG and DBL_DIG).
void DDX_Text(CDataExchange *exchange, int id, float &value) { ExchangeReal(exchange, id, value, 6); }

void DDX_Text(CDataExchange *exchange, int id, double &value) { ExchangeReal(exchange, id, value, 15); }

void DDX_CBIndex(CDataExchange *exchange, int id, int &index)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Check(CDataExchange *exchange, int id, int &value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        // An out-of-range value is reset to unchecked both in the control and in the member
        // itself.
        if (value < 0 || value > BST_INDETERMINATE) value = BST_UNCHECKED;
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Control(CDataExchange *exchange, int id, CWnd &control)
{
    exchange->PrepareCtrl(id);
    // The control is attached only on the first pass; later passes find m_hWnd set and leave it
    // alone.
    if (control.m_hWnd == nullptr) control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd);
}

void DDX_DateTimeCtrl(CDataExchange *exchange, int id, CTime &value)
{
    HWND control = exchange->PrepareCtrl(id);
    SYSTEMTIME shown{};
    if (exchange->m_bSaveAndValidate) {
        // Anything but GDT_VALID (such as a date picker with no date) leaves value unchanged.
        if (::SendMessageA(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) == GDT_VALID)
            value = CTime(shown);
    } else if (value.GetAsSystemTime(shown)) {
        ::SendMessageA(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
    }
}

void DDV_MaxChars(CDataExchange *exchange, const CString &value, int maxChars)
{
    // In a save pass with maxChars 10, an 11-character value gives "Enter no more than 10
    // characters." and the exchange stops.
    if (exchange->m_bSaveAndValidate) {
        if (value.GetLength() <= maxChars) return;
        CString limit;
        limit.Format("%d", maxChars);
        exchange->FailWithPrompt(AfxFormatText(AFX_PROMPT_STRING_SIZE, limit));
    }
    // Only a load pass reaches this point, because a save pass either returns above or fails. The
    // limit goes to the last prepared control, so DDV_MaxChars must follow the DDX_Text for the
    // same control.
    HWND control = exchange->m_idLastControl;
    if (control == nullptr) return;
    if (IsEdit(control))
        ::SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    else if (IsComboBox(control))
        ::SendMessageA(control, CB_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}

void DDV_MinMaxInt(CDataExchange *exchange, int value, int minValue, int maxValue)
{
    // A load pass never checks the range, and an in-range value passes silently.
    if (!exchange->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
    CString low, high;
    low.Format("%d", minValue);
    high.Format("%d", maxValue);
    exchange->FailWithPrompt(AfxFormatText(AFX_PROMPT_RANGE_INT, low, high));
}
