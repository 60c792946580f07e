/*
 * Runs the primary tab dialog. Initialise stores the caller's choices and the parsed image shift
 * before DoModal. OnInitDialog fills the manufacturer, cassette and unit boxes and shows the shift
 * with the user's decimal separator. The handlers then keep the shift box, its unit and the range
 * label in step, with m_shownUnit recording which unit the box text is in. OnOK checks the text,
 * rewrites it with '.', and lets data exchange store the shift and unit into the public result
 * fields before closing.
 */
#include "tabprint/primary_tab_dialog.h"

#include "mirvale_ids.h"
#include "tabprint/user_locale.h"

using namespace mfptabprint;

BEGIN_MESSAGE_MAP(CPrimaryTab, CDialog)
ON_CBN_SELCHANGE(IDC_TAB_MANUFACTURER, &CPrimaryTab::OnManufacturerChange)
ON_CBN_SELCHANGE(IDC_PRIMARY_UNIT, &CPrimaryTab::OnUnitChange)
ON_EN_CHANGE(IDC_PRIMARY_SHIFT, &CPrimaryTab::OnShiftChange)
END_MESSAGE_MAP()

CPrimaryTab::CPrimaryTab(CWnd *parent) : CDialog(IDD_PRIMARY_TAB, parent) {}

void CPrimaryTab::Initialise(int mode, int manufacturer, int cassette,
                             const std::vector<DeviceTabStock> *deviceTabStock, const char *shiftText)
{
    m_manufacturer = mode == 2 ? 2 : mode == 3 ? 0 : manufacturer;
    m_cassette = cassette;
    m_deviceTabStock = deviceTabStock;
    m_inputImageShift = shiftText != nullptr ? shiftText : "";
    // The parsed shift becomes the result values the dialog opens with, so a cancelled dialog
    // returns it. "45mm" returns 13 in unit 0.
    const ImageShift shift = ParseImageShiftText(static_cast<LPCSTR>(m_inputImageShift));
    m_imageShift = shift.value;
    m_unit = static_cast<int>(shift.unit);
}

void CPrimaryTab::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PRIMARY_UNIT, m_unitBox);
    DDX_Control(exchange, IDC_PRIMARY_SHIFT, m_shiftBox);
    DDX_Control(exchange, IDC_TAB_MANUFACTURER, m_manufacturerBox);
    DDX_Text(exchange, IDC_PRIMARY_SHIFT, m_imageShift);
    DDX_CBIndex(exchange, IDC_PRIMARY_UNIT, m_unit);
}

void CPrimaryTab::ShowImageShift(float value, ShiftDisplayFormat format)
{
    m_shiftBox.SetWindowText(FormatImageShiftForDisplay(value, format, m_decimalSeparator).c_str());
}

void CPrimaryTab::ShowRangeLabel(ShiftUnit unit)
{
    SetDlgItemText(
        IDC_TAB_RANGE,
        RangeLabel(unit, m_decimalSeparator, static_cast<LPCSTR>(LoadResourceText(IDS_TAB_UNIT_INCHES))).c_str());
}

BOOL CPrimaryTab::OnInitDialog()
{
    m_decimalSeparator = UserDecimalSeparator();
    // The guard is 0 while the base class's data exchange writes m_imageShift into the shift box.
    // That write raises EN_CHANGE, which is ignored while the guard is 0.
    m_shiftEditGuard = 0;
    CDialog::OnInitDialog();
    m_shiftEditGuard = 1;

    if (m_deviceTabStock != nullptr) {
        m_manufacturerBox.ResetContent();
        for (const DeviceTabStock &record : *m_deviceTabStock) m_manufacturerBox.AddString(record.name.c_str());
    }
    CComboBox cassetteBox(::GetDlgItem(m_hWnd, IDC_TAB_CASSETTE));
    cassetteBox.ResetContent();
    cassetteBox.AddString(LoadResourceText(IDS_TAB_LOWER_DRAWER));
    cassetteBox.AddString(LoadResourceText(IDS_TAB_BYPASS_FEEDER));
    cassetteBox.SetCurSel(m_cassette == 1 ? 1 : 0);

    CString text;
    if (m_manufacturer >= 0 && m_manufacturer < m_manufacturerBox.GetCount())
        m_manufacturerBox.GetLBText(m_manufacturer, text);
    // If the index is out of range, entry 1 is selected without applying its default shift.
    // Otherwise the entry is found again by its text and OnManufacturerChange resets the unit and
    // the shift to that entry's default.
    if (text.IsEmpty()) {
        m_manufacturerBox.SetCurSel(1);
    } else {
        m_manufacturerBox.SetCurSel(m_manufacturerBox.FindString(0, text));
        OnManufacturerChange();
    }

    // The caller's image shift overrides the entry's default.
    const ImageShift shift = ParseImageShiftText(static_cast<LPCSTR>(m_inputImageShift));
    m_unitBox.ResetContent();
    m_unitBox.AddString(LoadResourceText(IDS_TAB_UNIT_MM));
    m_unitBox.AddString(LoadResourceText(IDS_TAB_UNIT_INCHES));
    m_unitBox.SetCurSel(static_cast<int>(shift.unit));
    m_shownUnit = static_cast<int>(shift.unit);
    ShowImageShift(shift.value, ShiftDisplayFormat::ThreeDecimals);
    ShowRangeLabel(shift.unit);
    return TRUE;
}

void CPrimaryTab::OnManufacturerChange()
{
    const int selection = m_manufacturerBox.GetCurSel();
    const DeviceTabStock *record = nullptr;
    if (m_deviceTabStock != nullptr && selection >= 0 && selection < static_cast<int>(m_deviceTabStock->size()))
        record = &(*m_deviceTabStock)[static_cast<size_t>(selection)];
    // The unit goes first: the box's check judges the new value by the unit selected.
    m_unitBox.SetCurSel(0);
    m_shownUnit = 0;
    ShowImageShift(DefaultImageShiftForEntry(record), ShiftDisplayFormat::ThreeDecimals);
    ShowRangeLabel(ShiftUnit::Millimetres);
}

void CPrimaryTab::OnUnitChange()
{
    // The unit in force is the one the box showed before this change.
    const int selected = m_unitBox.GetCurSel();
    const int inForce = m_shownUnit;
    if (selected < 0 || selected == inForce) return;
    CString text;
    m_shiftBox.GetWindowText(text);
    const ShiftUnit to = static_cast<ShiftUnit>(selected);
    ShowRangeLabel(to);
    // Example: the box shows "13,000" in millimetres and the user switches to inches. 13 × 0.039
    // is shown in full format as "0,507000".
    const float value = ConvertImageShift(ReadImageShiftFromDisplay(static_cast<LPCSTR>(text), m_decimalSeparator),
                                          static_cast<ShiftUnit>(inForce), to);
    m_shownUnit = selected;
    ShowImageShift(value, ShiftDisplayFormat::Full);
}

void CPrimaryTab::OnShiftChange()
{
    // The check is skipped while the dialog itself writes the box. This matters in OnOK, where the
    // text holds '.', which the check would reject when the user's separator is another character.
    if (m_shiftEditGuard != 1) return;
    const bool inches = m_unitBox.GetCurSel() == static_cast<int>(ShiftUnit::Inches);
    CString text;
    m_shiftBox.GetWindowText(text);
    const auto fallback = ShiftBoxFallback(static_cast<LPCSTR>(text),
                                           inches ? ShiftUnit::Inches : ShiftUnit::Millimetres, m_decimalSeparator);
    // Setting the default raises EN_CHANGE again. The default text passes the check, so this
    // replacement happens only once.
    if (fallback) m_shiftBox.SetWindowText(fallback->c_str());
}

void CPrimaryTab::OnOK()
{
    CString shiftText;
    m_shiftBox.GetWindowText(shiftText);
    const float shift = ReadImageShiftFromDisplay(static_cast<LPCSTR>(shiftText), m_decimalSeparator);
    const bool inches = m_unitBox.GetCurSel() == static_cast<int>(ShiftUnit::Inches);
    // Empty text or a value above the unit's limit keeps the dialog open with focus on the shift
    // box. For example, inches "1,2" is refused.
    if (shiftText.IsEmpty() || shift > (inches ? kInchLimit : kHighestShiftMillimetres)) {
        MessageBox(LoadResourceText(IDS_TAB_INVALID_VALUE), LoadResourceText(IDS_MIRVALE_ERROR_CAPTION), MB_OK);
        ::SetFocus(m_shiftBox.m_hWnd);
        return;
    }
    // The guard stays 0 from here on, so the '.' text written below is not reset. DDX_Text then
    // reads that text into m_imageShift.
    m_shiftEditGuard = 0;
    shiftText.Replace(m_decimalSeparator, '.');
    m_shiftBox.SetWindowText(shift == 0.0f ? "0" : static_cast<LPCSTR>(shiftText));
    // If data exchange fails, the guard is restored and the dialog stays open, with the box still
    // showing the '.' form.
    if (!UpdateData(TRUE)) {
        m_shiftEditGuard = 1;
        return;
    }
    // Manufacturer and cassette are read only here, so Cancel keeps the values Initialise set.
    m_manufacturer = m_manufacturerBox.GetCurSel();
    m_cassette = CComboBox(::GetDlgItem(m_hWnd, IDC_TAB_CASSETTE)).GetCurSel();
    EndDialog(IDOK);
}
