// CPrimaryTab: the primary tab dialog (template 4045): tab paper, image shift and paper cassette
// for a tab job without tab entries.
#pragma once

#include <vector>

#include "afx/afx.h"
#include "tabprint/image_shift.h"
#include "tabprint/tab_stock.h"

class CPrimaryTab : public CDialog {
public:
    explicit CPrimaryTab(CWnd *parent = nullptr);

    // Mode 2 opens on entry 2, mode 3 on entry 0, mode 1 on the caller's entry. The device list
    // (nullptr: none) is borrowed and shown whenever it exists; shiftText may be null.
    void Initialise(int mode, int manufacturer, int cassette,
                    const std::vector<mfptabprint::DeviceTabStock> *deviceTabStock, const char *shiftText);

    // Results, read whatever the dialog ended with: Cancel leaves the opening values.
    int m_manufacturer = 0;
    int m_cassette = 0;
    float m_imageShift = mfptabprint::kDefaultShiftMillimetres;
    int m_unit = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnManufacturerChange();
    void OnUnitChange();
    void OnShiftChange();

    DECLARE_MESSAGE_MAP()

private:
    void ShowImageShift(float value, mfptabprint::ShiftDisplayFormat format);
    void ShowRangeLabel(mfptabprint::ShiftUnit unit);

    CComboBox m_unitBox;
    CEdit m_shiftBox;
    CComboBox m_manufacturerBox;

    const std::vector<mfptabprint::DeviceTabStock> *m_deviceTabStock = nullptr;
    CString m_inputImageShift;
    int m_shiftEditGuard = 1;
    int m_shownUnit = 0;  // the unit in force in the boxes
    char m_decimalSeparator = '.';
};
