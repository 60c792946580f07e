// CDeptCode: the department-code entry dialog (template 4003, Polish texts). The field keeps
// only ASCII digits, "Kontynuuj" is enabled from 5 characters on, and five zeros are refused
// without a message by selecting the field again.
#pragma once

#include "afx/afx.h"

class CDeptCode : public CDialog {
public:
    explicit CDeptCode(CWnd *parent = nullptr);

    CString m_code;  // the code being edited; starts as the caller's text
    CEdit m_codeEdit;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnChangeCode();

    DECLARE_MESSAGE_MAP()
};

// The code without its non-digits, in order; removed tells whether anything went.
CString KeepAsciiDigits(const CString &code, bool &removed);
