// CInserterPaperSelectionDlg: the inserter paper dialog (template 4040). The user picks the size
// of the paper in the inserter unit from nine page pictures and says whether it faces the
// printed page.
#pragma once

#include "afx/afx.h"

class CInserterPaperSelectionDlg : public CDialog {
public:
    explicit CInserterPaperSelectionDlg(int initialCode, CWnd *parent = nullptr);

    int m_paperSizeCode = 0;  // the code of the size last selected (0, Letter, until one is)
    int m_faceDown = 0;       // the check box's state

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnSelectionChange(NMHDR *header, LRESULT *result);
    void OnFaceDownClicked();

    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
    CImageList m_images;
    int m_initialCode;
};
