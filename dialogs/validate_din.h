// CValidateDIN: the DIN entry dialog (template 4001). The field is cut at its first non-digit,
// "&Continue" is enabled only while it holds five digits, and anything but five digits is
// refused with message 5005. Keys sent to the dialog window itself pass only for digits.
#pragma once

#include "afx/afx.h"

class CValidateDIN : public CDialog {
public:
    explicit CValidateDIN(CWnd *parent = nullptr);

    CString m_din;  // the DIN being edited

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnChangeDin();

    DECLARE_MESSAGE_MAP()
};
