// GetInserterPaperSelected: the inserter paper dialog for the driver's user interface.
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "tabprint/inserter_paper_dialog.h"

// Returns 1 and writes the chosen code and face-down state through each non-null pointer only when
// the dialog ends with IDOK. Otherwise it returns 0 and writes nothing.
MIRVALE_API int GetInserterPaperSelected(int *paperSizeCode, int *faceDown, int initialCode)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        // Makes this module's resources current, so the dialog template, bitmap and strings load
        // from them.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        CInserterPaperSelectionDlg dialog(initialCode);
        if (dialog.DoModal() != IDOK) return 0;
        if (paperSizeCode != nullptr) *paperSizeCode = dialog.m_paperSizeCode;
        if (faceDown != nullptr) *faceDown = dialog.m_faceDown;
        return 1;
    });
}
