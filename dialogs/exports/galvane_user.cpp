// IsGalvaneUser and IsGalvaneUser16: the proof-user login before a job goes to a protected
// folder of the print controller.
#include <cstring>

#include "address/printer_host.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "dialogs/galvane_user.h"
#include "mirvale.h"
#include "mirvale_ids.h"

namespace {

// notFound: the result when the printer's host cannot be found (after the message of the 16
// form).
int RunLogin(char *userName, char *password, char *printerName, UINT folderKind, bool sixteen)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CGalvaneUser dialog(nullptr);
    char host[256] = {};
    if (mfpaddress::FindPrinterHost(printerName, host, nullptr) == mfpaddress::kHostNotFound) {
        if (!sixteen) return 1;
        CString text, caption;
        text.LoadString(IDS_GALVANE_NO_PRINTER_NAME);
        caption.LoadString(IDS_MIRVALE_ERROR_CAPTION);
        ::MessageBoxA(nullptr, text, caption, MB_OK);
        return 0;
    }
    dialog.m_deviceName = host;
    dialog.m_printerName = printerName;
    dialog.m_folderKind = folderKind;
    if (dialog.DoModal() != IDOK) return 0;
    if (userName) std::memcpy(userName, dialog.m_userName.GetString(), dialog.m_userName.GetLength() + 1);
    if (password) std::memcpy(password, dialog.m_password.GetString(), dialog.m_password.GetLength() + 1);
    return 1;
}

}  // namespace

MIRVALE_API int IsGalvaneUser(char *userName, char *password, char *printerName, void *, unsigned int folderKind)
{
    return mfpcommon::CallAtBoundary(0, [&] { return RunLogin(userName, password, printerName, folderKind, false); });
}

MIRVALE_API int IsGalvaneUser16(char *userName, char *password, char *printerName, void *, unsigned int *folderKind)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        const UINT kind = folderKind ? *folderKind : 0;
        return RunLogin(userName, password, printerName, kind, true);
    });
}
