// BoxPassword: the dialog that asks for a box password again after the device refused one. The
// field takes up to 5 digits; "OK" is enabled only while it is empty (no password) or full.
#pragma once

#include "afx/afx.h"

class BoxPassword : public CDialog {
public:
    // password: the text the field starts with.
    explicit BoxPassword(const char *password);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *exchange) override;

    // The field's text after "OK".
    const CString &Password() const { return password_; }

    // Characters the field holds at most.
    static constexpr int kMaxChars = 5;

    DECLARE_MESSAGE_MAP()

private:
    void OnPasswordChange();
    void EnableOkFor(int length);

    CString password_;
};
