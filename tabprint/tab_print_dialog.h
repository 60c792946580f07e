// CTabPrint: the tab printing dialog (template 4038). Eight rows show one block of eight of the
// 80 tab entries; a scroll bar moves through the ten blocks. Page numbers are entered in rising
// order row by row; OK closes gaps, sorts the entries and builds the tab list text.
#pragma once

#include <array>
#include <vector>

#include "afx/afx.h"
#include "tabprint/image_shift.h"
#include "tabprint/tab_list.h"
#include "tabprint/tab_stock.h"

class CTabPrint : public CDialog {
public:
    explicit CTabPrint(CWnd *parent = nullptr);

    // Given before the dialog runs. The device list is borrowed, and shown only while the device
    // answered.
    const std::vector<mfptabprint::DeviceTabStock> *m_deviceTabStock = nullptr;
    int m_deviceAnswered = 0;
    CString m_inputTabList;
    CString m_inputImageShift;
    int m_manufacturer = 0;  // in: the caller's index; out (OK): the chosen entry
    int m_cassette = 0;      // in: the caller's index; out (OK): the chosen cassette

    // Results: the tab list text (OK), and the image shift as the dialog last held it.
    CString m_outputTabList;
    float m_imageShift = mfptabprint::kDefaultShiftMillimetres;
    int m_unit = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnVScroll(UINT code, UINT position, CScrollBar *scrollBar) override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnManufacturerChange();
    void OnCountChange();
    void OnUnitChange();
    void OnShiftChange();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kRows = 8;
    static constexpr int kHighestBlock = 9;
    enum class StoreRule { PositiveOnly, FilledBoxesOnly, Everything };

    bool UsingDeviceList() const;
    int RowPage(int row) const;
    mfptabprint::TabEntryKind RowKind(int row);
    void StoreRow(int row, int entry, StoreRule rule);
    void StoreVisibleRows(StoreRule rule);
    void ShowEntryInRow(int row, int entry);
    void SetRowLabels(int row, int entry);
    void ShowBlock(bool storeEachRowFirst, int previousBlock);
    void RebuildRows();
    void ResetRows();
    void FillRowsFromInput();
    void SelectManufacturer();
    void ShowImageShift(float value, const char *format);
    void ShowRangeLabel(mfptabprint::ShiftUnit unit);
    void OnPageChange(int row);
    void ShowFinishWarnings(const mfptabprint::FinishedTabList &finished);
    void FailOk(UINT focusId);

    CComboBox m_unitBox;
    CEdit m_shiftBox;
    CComboBox m_manufacturerBox;
    CScrollBar m_scrollBar;
    std::array<CEdit, kRows> m_pageBoxes;
    std::array<CComboBox, kRows> m_kindBoxes;

    mfptabprint::TabEntryList m_entries{};
    std::array<CString, kRows> m_pageTexts;
    int m_block = 0;
    int m_tabsPerBank = 8;
    int m_countValue = 0;
    int m_ready = 1;
    int m_shiftEditGuard = 1;
    bool m_exchangeCountOnly = false;
    char m_decimalSeparator = '.';
    CString m_insertBeforeText;
    CString m_useForText;
};
