// CGalvaneUser: the proof-user login dialog (template 4004). "OK" (control 4008) sends the user
// name and password to the device's login service; only an accepted login ends the dialog with
// IDOK. Enter presses the hidden default button, which does nothing.
#pragma once

#include "afx/afx.h"

class CGalvaneUser : public CDialog {
public:
    explicit CGalvaneUser(CWnd *parent = nullptr);

    UINT m_folderKind = 0;  // 2: a folder that needs administrator rights
    CString m_deviceName;   // the host FindPrinterHost gave, to find the device's IPX address
    CString m_printerName;  // the spooler name, for the machine-wide discovery cache
    CString m_userName;     // control 4001
    CString m_password;     // control 4004
    CString m_spare;        // hidden control 4005

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
    void OnLogin();
    void OnPasswordChange();

    DECLARE_MESSAGE_MAP()

private:
    // A box with the product caption and an OK button, owned by the dialog.
    void Tell(UINT stringId);
    void SetCaption(UINT stringId);
};
