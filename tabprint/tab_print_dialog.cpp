/*
 * Runs the tab printing dialog. The 80 entries in m_entries are its data, and eight rows of page
 * and kind boxes show one block of them, chosen by m_block. Typed values reach m_entries only
 * through StoreRow, which runs before each block change, rebuild and OK; ShowEntryInRow writes
 * entries back into the rows. Setting m_ready to 0 makes the page and count handlers ignore the
 * change notices raised by the dialog's own writes, and m_shiftEditGuard does the same for the
 * image shift box. Choosing a tab paper sets tabs per bank and rebuilds the rows; OK validates,
 * stores, sorts and formats the list.
 */
#include "tabprint/tab_print_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "mirvale_ids.h"
#include "tabprint/user_locale.h"

using namespace mfptabprint;

namespace {

// A kind text is kept to this many characters.
constexpr int kKindTextMax = 63;

// The two kind texts; a missing one is reported and replaced by an empty text.
CString LoadKindText(UINT id, const char *failure)
{
    CString text;
    // On failure the message box names the text that failed, and an empty text is returned in its
    // place.
    if (!text.LoadString(id)) ::MessageBoxA(nullptr, failure, "TAB PRINTING", MB_OK);
    return text;
}

}  // namespace

// The eight page boxes are not listed here: their edit notices reach OnPageChange through
// OnCommand.
BEGIN_MESSAGE_MAP(CTabPrint, CDialog)
ON_CBN_SELCHANGE(IDC_TAB_MANUFACTURER, &CTabPrint::OnManufacturerChange)
ON_CBN_SELCHANGE(IDC_TAB_UNIT, &CTabPrint::OnUnitChange)
ON_EN_CHANGE(IDC_TAB_COUNT, &CTabPrint::OnCountChange)
ON_EN_CHANGE(IDC_TAB_SHIFT, &CTabPrint::OnShiftChange)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTabPrint::CTabPrint(CWnd *parent) : CDialog(IDD_TAB_PRINT, parent) {}

void CTabPrint::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_TAB_UNIT, m_unitBox);
    DDX_Control(exchange, IDC_TAB_SHIFT, m_shiftBox);
    DDX_Control(exchange, IDC_TAB_MANUFACTURER, m_manufacturerBox);
    DDX_Control(exchange, IDC_TAB_SCROLL, m_scrollBar);
    // Control IDs run consecutively from each FIRST id, so row r is bound to FIRST + r.
    for (int row = 0; row < kRows; ++row) {
        DDX_Control(exchange, IDC_TAB_PAGE_FIRST + row, m_pageBoxes[row]);
        DDX_Control(exchange, IDC_TAB_KIND_FIRST + row, m_kindBoxes[row]);
    }
    // Page texts move only in a full exchange, at most four characters each, which fits the 9999
    // ceiling in RowPage.
    if (!m_exchangeCountOnly) {
        for (int row = 0; row < kRows; ++row) {
            DDX_Text(exchange, IDC_TAB_PAGE_FIRST + row, m_pageTexts[row]);
            DDV_MaxChars(exchange, m_pageTexts[row], 4);
        }
    }
    // The count is always exchanged and must lie in 1..99.
    DDX_Text(exchange, IDC_TAB_COUNT, m_countValue);
    DDV_MinMaxInt(exchange, m_countValue, 1, 99);
    // A count-only exchange stops here, so m_imageShift, m_unit and the shift box are left as they
    // were.
    if (m_exchangeCountOnly) return;
    DDX_Text(exchange, IDC_TAB_SHIFT, m_imageShift);
    DDX_CBIndex(exchange, IDC_TAB_UNIT, m_unit);
}

// The device's records are used only when the device answered and a record list came back;
// otherwise the manufacturer box holds whatever texts it already had.
bool CTabPrint::UsingDeviceList() const { return m_deviceAnswered == 1 && m_deviceTabStock != nullptr; }

int CTabPrint::RowPage(int row) const
{
    CString text;
    GetDlgItemText(IDC_TAB_PAGE_FIRST + row, text);
    // strtol reads the leading digits and gives 0 when there are none. For example, "12a" gives
    // 12, "" gives 0 and "-3" is clamped to 0, so a result of 0 always means an empty entry.
    const long page = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(page, 0, 9999));
}

TabEntryKind CTabPrint::RowKind(int row)
{
    CString text;
    GetDlgItemText(IDC_TAB_KIND_FIRST + row, text);
    if (text.GetLength() > kKindTextMax) text = text.Left(kKindTextMax);
    // Any text other than the Use For text, including an empty one, counts as Insert Before.
    return text == m_useForText ? TabEntryKind::UseFor : TabEntryKind::InsertBefore;
}

// Indices outside 0..79 are ignored. PositiveOnly always stores the page but stores the kind only
// for a page above 0, so a cleared row keeps its old kind. FilledBoxesOnly leaves the entry
// untouched when the page box is empty. Everything stores the page and kind exactly as shown.
void CTabPrint::StoreRow(int row, int entry, StoreRule rule)
{
    if (entry < 0 || entry >= kTabEntryCount) return;
    if (rule == StoreRule::FilledBoxesOnly && m_pageBoxes[row].GetWindowTextLength() == 0) return;
    const int page = RowPage(row);
    m_entries[entry].page = page;
    if (rule != StoreRule::PositiveOnly || page > 0) m_entries[entry].kind = RowKind(row);
}

void CTabPrint::StoreVisibleRows(StoreRule rule)
{
    // Row r of block b is entry 8*b + r; for example, block 2, row 3 is entry 19.
    for (int row = 0; row < kRows; ++row) StoreRow(row, kRows * m_block + row, rule);
}

void CTabPrint::SetRowLabels(int row, int entry)
{
    // The labels come from m_tabsPerBank, and the bank label and its marker are shown or hidden
    // together.
    const RowLabelTexts labels =
        RowLabels(entry, m_tabsPerBank, row == 0, static_cast<LPCSTR>(LoadResourceText(IDS_TAB_TAB)),
                  static_cast<LPCSTR>(LoadResourceText(IDS_TAB_BANK)));
    SetDlgItemText(IDC_TAB_LABEL_FIRST + row, labels.tab.c_str());
    SetDlgItemText(IDC_TAB_BANK_FIRST + row, labels.bank.c_str());
    const int show = labels.bankShown ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_TAB_BANK_FIRST + row), show);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_TAB_MARKER_FIRST + row), show);
}

void CTabPrint::ShowEntryInRow(int row, int entry)
{
    // A filled entry fills and enables both boxes. An empty one clears them and disables them,
    // except in row 0, which stays usable so a block's first entry can always be typed.
    m_pageBoxes[row].ShowWindow(SW_SHOW);
    m_kindBoxes[row].ShowWindow(SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_TAB_LABEL_FIRST + row), SW_SHOW);
    const TabEntry &shown = m_entries[entry];
    if (shown.page != 0) {
        // Index 1 is the second text ResetRows adds (Use For) and index 0 the first (Insert
        // Before).
        m_kindBoxes[row].SetCurSel(shown.kind == TabEntryKind::UseFor ? 1 : 0);
        SetDlgItemInt(IDC_TAB_PAGE_FIRST + row, static_cast<UINT>(shown.page), TRUE);
        m_pageBoxes[row].EnableWindow(TRUE);
        m_kindBoxes[row].EnableWindow(TRUE);
    } else {
        m_kindBoxes[row].SetCurSel(0);
        m_pageBoxes[row].SetWindowText("");
        if (row > 0) {
            m_pageBoxes[row].EnableWindow(FALSE);
            m_kindBoxes[row].EnableWindow(FALSE);
        }
    }
    SetRowLabels(row, entry);
}

void CTabPrint::ShowBlock(bool storeEachRowFirst, int previousBlock)
{
    // m_ready stays 0 on return, so the caller must set it back.
    m_ready = 0;
    int filledRows = 0;
    for (int row = 0; row < kRows; ++row) {
        // Each row is saved into previousBlock's entry before the same row is overwritten with the
        // new block.
        if (storeEachRowFirst) StoreRow(row, kRows * previousBlock + row, StoreRule::PositiveOnly);
        const int entry = kRows * m_block + row;
        if (m_entries[entry].page != 0) ++filledRows;
        ShowEntryInRow(row, entry);
    }
    // This opens the page box just after the filled rows. For example, with entries 16 to 18
    // filled in block 2, filledRows is 3 and row 3 opens; with all eight filled, nothing more
    // opens.
    if (filledRows < kRows) m_pageBoxes[filledRows].EnableWindow(TRUE);
}

void CTabPrint::RebuildRows()
{
    // Gaps are closed but the list is not sorted, so entries keep the order they were typed in.
    const FinishedTabList finished = FinishTabEntryList(m_entries, false);
    ShowFinishWarnings(finished);
    m_block = 0;
    m_scrollBar.SetScrollRange(0, kHighestBlock);
    m_scrollBar.SetScrollPos(0);
    // The scroll bar is usable only when more than eight entries are filled.
    m_scrollBar.EnableWindow(finished.count > kRows);
    m_ready = 0;
    int firstEmptyRow = -1;
    for (int row = 0; row < kRows; ++row) {
        ShowEntryInRow(row, row);
        if (firstEmptyRow < 0 && m_entries[row].page == 0) firstEmptyRow = row;
    }
    // The page box of the first empty row among the first eight is opened; when all eight are
    // filled, none is.
    if (firstEmptyRow >= 0) m_pageBoxes[firstEmptyRow].EnableWindow(TRUE);
    m_ready = 1;
}

void CTabPrint::ResetRows()
{
    m_ready = 0;
    for (int row = 0; row < kRows; ++row) {
        // Each kind box is refilled with Insert Before first and Use For second; only row 0 stays
        // enabled.
        m_kindBoxes[row].ResetContent();
        m_kindBoxes[row].AddString(m_insertBeforeText);
        m_kindBoxes[row].AddString(m_useForText);
        m_kindBoxes[row].SetCurSel(0);
        m_pageBoxes[row].SetWindowText("");
        if (row > 0) {
            m_kindBoxes[row].EnableWindow(FALSE);
            m_pageBoxes[row].EnableWindow(FALSE);
        }
    }
    m_ready = 1;
}

void CTabPrint::FillRowsFromInput()
{
    if (m_inputTabList.IsEmpty()) return;
    // Parsing yields at most 80 entries, so the copy fits into m_entries from index 0.
    const std::vector<TabEntry> parsed = ParseTabListText(static_cast<LPCSTR>(m_inputTabList));
    std::copy(parsed.begin(), parsed.end(), m_entries.begin());
    m_ready = 0;
    const int shown = std::min<int>(static_cast<int>(parsed.size()), kRows);
    for (int row = 0; row < shown; ++row) {
        m_kindBoxes[row].EnableWindow(TRUE);
        // Insert Before entries keep selection 0 from ResetRows, so ResetRows must run before
        // this.
        if (parsed[row].kind == TabEntryKind::UseFor) m_kindBoxes[row].SetCurSel(1);
        // A piece that parsed to page 0 leaves the page box empty and disabled.
        if (parsed[row].page != 0) {
            SetDlgItemInt(IDC_TAB_PAGE_FIRST + row, static_cast<UINT>(parsed[row].page), TRUE);
            m_pageBoxes[row].EnableWindow(TRUE);
        }
    }
    if (parsed.size() > 7) {
        m_scrollBar.EnableWindow(TRUE);
        m_scrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
    }
    m_ready = 1;
}

void CTabPrint::SelectManufacturer()
{
    CString text;
    if (m_manufacturer >= 0 && m_manufacturer < m_manufacturerBox.GetCount())
        m_manufacturerBox.GetLBText(m_manufacturer, text);
    // An index outside the box, or an entry with empty text, selects entry 1 without calling
    // OnManufacturerChange.
    if (text.IsEmpty()) {
        m_manufacturerBox.SetCurSel(1);
        return;
    }
    // A prefix search from after the first entry, wrapping round to it.
    m_manufacturerBox.SetCurSel(m_manufacturerBox.FindString(0, text));
    // SetCurSel raises no selection-change notice, so the handler is called directly.
    OnManufacturerChange();
}

void CTabPrint::ShowImageShift(float value, const char *format)
{
    // Only "%f" gives Full; every other format, "%0.3f" and "%0.3lf" alike, shows three decimals.
    const auto display = std::string(format) == "%f" ? ShiftDisplayFormat::Full : ShiftDisplayFormat::ThreeDecimals;
    m_shiftBox.SetWindowText(FormatImageShiftForDisplay(value, display, m_decimalSeparator).c_str());
}

void CTabPrint::ShowRangeLabel(ShiftUnit unit)
{
    SetDlgItemText(
        IDC_TAB_RANGE,
        RangeLabel(unit, m_decimalSeparator, static_cast<LPCSTR>(LoadResourceText(IDS_TAB_UNIT_INCHES))).c_str());
}

BOOL CTabPrint::OnInitDialog()
{
    m_decimalSeparator = UserDecimalSeparator();
    m_insertBeforeText = LoadKindText(IDS_STR_TAB_INSERTBEFORE, "IDS_STR_TAB_INSERTBEFORE Failed");
    m_useForText = LoadKindText(IDS_STR_TAB_USEFOR, "IDS_STR_TAB_USEFOR Failed");
    // Loading the members into the controls is not the user's typing: the handlers wait.
    m_ready = 0;
    m_shiftEditGuard = 0;
    CDialog::OnInitDialog();
    m_ready = 1;
    m_shiftEditGuard = 1;

    // Each run starts with empty entries and the view at block 0.
    m_entries = TabEntryList{};
    m_block = 0;
    m_scrollBar.SetScrollRange(0, kHighestBlock);
    m_scrollBar.SetScrollPos(0);

    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TAB_COUNT), FALSE);
    // The count box starts disabled, holding 5; OnManufacturerChange enables it only for papers
    // whose count the user enters.
    SetDlgItemText(IDC_TAB_COUNT, "5");
    m_scrollBar.EnableWindow(FALSE);

    if (UsingDeviceList()) {
        m_manufacturerBox.ResetContent();
        for (const DeviceTabStock &record : *m_deviceTabStock) m_manufacturerBox.AddString(record.name.c_str());
    }
    ResetRows();
    FillRowsFromInput();

    CComboBox cassetteBox(::GetDlgItem(m_hWnd, IDC_TAB_CASSETTE));
    cassetteBox.ResetContent();
    cassetteBox.AddString(LoadResourceText(IDS_TAB_LOWER_DRAWER));
    cassetteBox.AddString(LoadResourceText(IDS_TAB_BYPASS_FEEDER));
    // A cassette index other than 0 or 1 falls back to 0.
    cassetteBox.SetCurSel(m_cassette == 0 || m_cassette == 1 ? m_cassette : 0);

    // This may run OnManufacturerChange, which sets millimetres and the paper's default shift. The
    // caller's shift is read and shown afterwards, so the caller's value wins.
    SelectManufacturer();

    const ImageShift shift = ParseImageShiftText(static_cast<LPCSTR>(m_inputImageShift));
    m_imageShift = shift.value;
    m_unit = static_cast<int>(shift.unit);
    m_unitBox.ResetContent();
    m_unitBox.AddString(LoadResourceText(IDS_TAB_UNIT_MM));
    m_unitBox.AddString(LoadResourceText(IDS_TAB_UNIT_INCHES));
    m_unitBox.SetCurSel(m_unit);
    ShowImageShift(m_imageShift, "%0.3f");
    ShowRangeLabel(shift.unit);
    return TRUE;
}

BOOL CTabPrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // An EN_CHANGE from any of the eight page boxes goes to OnPageChange with its row index and is
    // not passed on.
    if (HIWORD(wParam) == EN_CHANGE && id >= IDC_TAB_PAGE_FIRST && id < IDC_TAB_PAGE_FIRST + kRows) {
        OnPageChange(id - IDC_TAB_PAGE_FIRST);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTabPrint::OnPageChange(int row)
{
    CEdit &box = m_pageBoxes[row];
    CString text;
    box.GetWindowText(text);
    // This check comes before the m_ready test, so it also applies while the dialog is writing to
    // the box itself.
    if (text == "0") {
        // A page number never is the single digit 0.
        if (box.CanUndo()) box.Undo();
        box.EmptyUndoBuffer();
        return;
    }
    if (m_ready != 1) return;
    const int page = RowPage(row);
    // On the last row, a page below the row above disables scrolling down and opens nothing.
    // Otherwise its kind box opens, and scrolling is enabled once the kind boxes of rows 0 to 6
    // are all enabled.
    if (row == kRows - 1) {
        if (page < RowPage(row - 1)) {
            m_scrollBar.EnableScrollBar(ESB_DISABLE_DOWN);
            return;
        }
        m_kindBoxes[row].EnableWindow(TRUE);
        const bool allKindsEnabled = std::all_of(m_kindBoxes.begin(), m_kindBoxes.end() - 1,
                                                 [](const CComboBox &kind) { return kind.IsWindowEnabled(); });
        if (allKindsEnabled) m_scrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
        return;
    }
    // Row 0 is compared with the last entry of the previous block; on block 0, INT32_MIN lets any
    // page through. A lower page opens nothing, so pages must rise: 12 typed after 15 leaves the
    // next row closed.
    const int previous = row == 0 ? (m_block > 0 ? m_entries[kRows * m_block - 1].page : INT32_MIN) : RowPage(row - 1);
    if (page < previous) return;
    m_kindBoxes[row].EnableWindow(TRUE);
    // An accepted page opens its own kind box and the next row's two boxes.
    m_pageBoxes[row + 1].EnableWindow(TRUE);
    m_kindBoxes[row + 1].EnableWindow(TRUE);
}

void CTabPrint::OnVScroll(UINT code, UINT position, CScrollBar *scrollBar)
{
    // Notices from any other scroll bar are ignored.
    if (scrollBar == nullptr || scrollBar->m_hWnd != m_scrollBar.m_hWnd) return;
    int step = 0;
    int target = 0;
    bool jump = false;
    switch (code) {
    case SB_LINEUP: step = -1; break;
    case SB_LINEDOWN: step = 1; break;
    case SB_PAGEUP: target = m_block - 1, step = -1, jump = true; break;
    case SB_PAGEDOWN: target = m_block + 1, step = 1, jump = true; break;
    case SB_THUMBTRACK: target = static_cast<int>(position), step = target - m_block, jump = true; break;
    default: break;
    }
    if (jump) {
        // Jumps store the visible rows here, because they skip ShowBlock's own storing.
        StoreVisibleRows(StoreRule::PositiveOnly);
        // A jump never lands beyond the first block that starts empty: it stops just before it.
        for (int block = 0; block <= target && block <= kHighestBlock; ++block) {
            if (m_entries[kRows * block].page <= 0) {
                // For example, if blocks 0 to 2 start filled and block 3 starts empty, dragging
                // the thumb from block 0 to 7 gives step 3-0-1 = 2 and lands on block 2. An empty
                // block 0 gives a negative step, which the clamp turns into staying put.
                step = block - m_block - 1;
                break;
            }
        }
    }
    // The clamp keeps m_block within 0..9.
    step = std::clamp(step, -m_block, kHighestBlock - m_block);
    if (step != 0) {
        const int previousBlock = m_block;
        m_block += step;
        m_scrollBar.SetScrollPos(m_block);
        m_scrollBar.EnableScrollBar(ESB_DISABLE_DOWN);
        // Line steps store the rows of the block they leave inside ShowBlock.
        ShowBlock(!jump, previousBlock);
    }
    m_ready = 1;
    const bool lastEmpty = m_entries[kRows * m_block + kRows - 1].page == 0;
    // Scrolling down is allowed only when the block's last row holds an entry.
    m_scrollBar.EnableScrollBar(lastEmpty ? ESB_DISABLE_DOWN : ESB_ENABLE_BOTH);
}

void CTabPrint::OnManufacturerChange()
{
    const int selection = m_manufacturerBox.GetCurSel();
    TabsPerBank perBank;
    float shift = kDefaultShiftMillimetres;
    // Device records are used when the selection indexes one. Otherwise the selected text is
    // matched against the built-in names, and the shift stays at kDefaultShiftMillimetres.
    if (UsingDeviceList() && selection >= 0 && selection < static_cast<int>(m_deviceTabStock->size())) {
        const DeviceTabStock &record = (*m_deviceTabStock)[static_cast<size_t>(selection)];
        perBank = TabsPerBankForEntry(record);
        shift = DefaultImageShiftForEntry(&record);
    } else {
        CString text;
        if (selection >= 0) m_manufacturerBox.GetLBText(selection, text);
        perBank = TabsPerBankForEntry(static_cast<LPCSTR>(text));
    }
    // The unit goes first: the box's check judges the new value by the unit selected.
    m_unitBox.SetCurSel(0);
    m_unit = 0;
    ShowImageShift(shift, "%0.3lf");
    ShowRangeLabel(ShiftUnit::Millimetres);

    // Rows with text are saved before the rebuild, so numbers typed in them are kept.
    StoreVisibleRows(StoreRule::FilledBoxesOnly);
    CWnd *countBox = GetDlgItem(IDC_TAB_COUNT);
    countBox->EnableWindow(FALSE);
    // m_ready at 0 stops the count box's change notice from running OnCountChange and rebuilding a
    // second time.
    m_ready = 0;
    if (perBank.userEntersCount) countBox->EnableWindow(TRUE);
    SetDlgItemInt(IDC_TAB_COUNT, static_cast<UINT>(perBank.count), TRUE);
    m_tabsPerBank = perBank.count;
    RebuildRows();
    m_ready = 1;
}

void CTabPrint::OnCountChange()
{
    if (m_ready != 1) return;
    // Only the count is read: the other boxes are not in question, and the image shift is shown
    // with the user's decimal separator, which the framework's number reading does not know.
    m_exchangeCountOnly = true;
    UpdateData(TRUE);
    m_exchangeCountOnly = false;
    m_tabsPerBank = m_countValue;
    // A count of 0 leaves the rows as they are.
    if (m_tabsPerBank == 0) return;
    // Numbers typed into the rows since they were last stored are kept.
    StoreVisibleRows(StoreRule::FilledBoxesOnly);
    RebuildRows();
}

void CTabPrint::OnUnitChange()
{
    const int selected = m_unitBox.GetCurSel();
    // No selection, or the unit already held, changes nothing.
    if (selected < 0 || selected == m_unit) return;
    CString text;
    m_shiftBox.GetWindowText(text);
    float value = ReadImageShiftFromDisplay(static_cast<LPCSTR>(text), m_decimalSeparator);
    const ShiftUnit from = static_cast<ShiftUnit>(m_unit);
    const ShiftUnit to = static_cast<ShiftUnit>(selected);
    ShowRangeLabel(to);
    // The box value, read with the user's separator, is converted from the old unit to the new one
    // before m_unit changes.
    value = ConvertImageShift(value, from, to);
    m_unit = selected;
    ShowImageShift(value, "%0.3f");
}

void CTabPrint::OnShiftChange()
{
    // The guard is off during OnInitDialog's base call and while OnOK rewrites the box.
    if (m_shiftEditGuard != 1) return;
    const bool inches = m_unitBox.GetCurSel() == static_cast<int>(ShiftUnit::Inches);
    CString text;
    m_shiftBox.GetWindowText(text);
    const auto fallback = ShiftBoxFallback(static_cast<LPCSTR>(text),
                                           inches ? ShiftUnit::Inches : ShiftUnit::Millimetres, m_decimalSeparator);
    // The text is replaced only when ShiftBoxFallback returns one; otherwise it stays as typed.
    if (fallback) m_shiftBox.SetWindowText(fallback->c_str());
}

void CTabPrint::ShowFinishWarnings(const FinishedTabList &finished)
{
    const CString title = LoadResourceText(IDS_TAB_WARNING);
    if (finished.blankCount) {
        CString text;
        // The blank warning reads as the count followed by the resource text; the sorted notice,
        // if any, comes in a second box.
        text.Format("%d ", *finished.blankCount);
        text += LoadResourceText(IDS_TAB_PAGES_LEFT_BLANK);
        MessageBox(text, title, MB_OK);
    }
    if (finished.sorted) MessageBox(LoadResourceText(IDS_TAB_PAGES_SORTED), title, MB_OK);
}

void CTabPrint::FailOk(UINT focusId)
{
    // The dialog stays open, with focus on the control that failed.
    MessageBox(LoadResourceText(IDS_TAB_INVALID_VALUE), LoadResourceText(IDS_MIRVALE_ERROR_CAPTION), MB_OK);
    ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(focusId)));
}

void CTabPrint::OnOK()
{
    CString shiftText;
    m_shiftBox.GetWindowText(shiftText);
    const float shift = ReadImageShiftFromDisplay(static_cast<LPCSTR>(shiftText), m_decimalSeparator);
    const bool inches = m_unitBox.GetCurSel() == static_cast<int>(ShiftUnit::Inches);
    // An empty shift box, or a value above the limit for the selected unit, fails.
    if (shiftText.IsEmpty() || shift > (inches ? kInchLimit : kHighestShiftMillimetres)) return FailOk(IDC_TAB_SHIFT);
    CString countText;
    GetDlgItemText(IDC_TAB_COUNT, countText);
    const long count = std::strtol(countText, nullptr, 10);
    // Count text with no digits reads as 0 and is accepted; only values outside 0..80 fail.
    if (countText.IsEmpty() || count < 0 || count > kTabEntryCount) return FailOk(IDC_TAB_COUNT);

    // Everything stores each visible row exactly as shown, empty ones included, before the sort.
    StoreVisibleRows(StoreRule::Everything);
    const FinishedTabList finished = FinishTabEntryList(m_entries);
    ShowFinishWarnings(finished);
    m_outputTabList = FormatTabListText(m_entries, finished.count).c_str();
    m_manufacturer = m_manufacturerBox.GetCurSel();
    m_cassette = CComboBox(::GetDlgItem(m_hWnd, IDC_TAB_CASSETTE)).GetCurSel();

    // The framework reads numbers with "." only.
    m_shiftEditGuard = 0;
    // The guard is off so OnShiftChange leaves the rewritten text alone; a zero value is written
    // as "0".
    shiftText.Replace(m_decimalSeparator, '.');
    m_shiftBox.SetWindowText(shift == 0.0f ? "0" : static_cast<LPCSTR>(shiftText));
    // If the exchange fails, the guard is restored and the dialog stays open with the '.' text in
    // the box.
    if (!UpdateData(TRUE)) {
        m_shiftEditGuard = 1;
        return;
    }
    EndDialog(IDOK);
}
