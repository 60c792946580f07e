/*
 * Runs the inserter paper dialog. The list gets nine pictures and short names from a fixed table
 * whose row order matches the bitmap strip. The row whose code equals the caller's starts
 * selected. Each selection change copies that row's code into m_paperSizeCode and shows its long
 * name, and each click on the face-down box copies its state into m_faceDown. The caller reads
 * both public fields after DoModal returns.
 */
#include "tabprint/inserter_paper_dialog.h"

#include <array>

#include "mirvale_ids.h"
#include "tabprint/user_locale.h"

using mfptabprint::LoadResourceText;

namespace {

// One list row: the code reported to the caller, and the string resource ids of its list label and
// of the long name shown when it is selected.
struct InserterPaper {
    int code;
    UINT shortName;
    UINT longName;
};

// In list order; row i uses picture i of the strip. Codes 3 and 7 are not used.
constexpr std::array<InserterPaper, 9> kInserterPapers = {{{0, 5027, 5016},
                                                           {1, 5028, 5017},
                                                           {2, 5029, 5018},
                                                           {4, 5030, 5020},
                                                           {5, 5031, 5021},
                                                           {6, 5032, 5022},
                                                           {8, 5033, 5024},
                                                           {9, 5034, 5025},
                                                           {10, 5035, 5026}}};

constexpr int kPictureSize = 32;
// Pixels of this colour in the strip are masked out when the strip is added, so the list's
// background shows through them.
constexpr COLORREF kTransparent = RGB(0, 128, 0);

}  // namespace

BEGIN_MESSAGE_MAP(CInserterPaperSelectionDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_INSERTER_LIST, &CInserterPaperSelectionDlg::OnSelectionChange)
ON_BN_CLICKED(IDC_INSERTER_FACE_DOWN, &CInserterPaperSelectionDlg::OnFaceDownClicked)
END_MESSAGE_MAP()

CInserterPaperSelectionDlg::CInserterPaperSelectionDlg(int initialCode, CWnd *parent)
    : CDialog(IDD_INSERTER_PAPER, parent), m_initialCode(initialCode)
{
}

void CInserterPaperSelectionDlg::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_INSERTER_LIST, m_list);
}

BOOL CInserterPaperSelectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list is created with a mask so that Add can use kTransparent. The list starts with room
    // for 4 pictures and grows by 4.
    m_images.Create(kPictureSize, kPictureSize, ILC_COLOR4 | ILC_MASK, 4, 4);
    CBitmap strip;
    if (strip.LoadBitmap(IDB_INSERTER_PAPERS)) {
        // Add cuts the strip into 32-pixel-wide pictures, so picture i belongs to table row i. If
        // loading or adding fails, the list stays empty but the labels below are still set.
        if (m_images.Add(strip, kTransparent) == -1) {
            MessageBox(LoadResourceText(IDS_INSERTER_IMAGE_LIST_FAILED), LoadResourceText(IDS_INSERTER_FAILURE), MB_OK);
        } else {
            m_list.SetImageList(&m_images, LVSIL_NORMAL);
            m_list.ModifyStyle(0, LVS_SINGLESEL);
            for (size_t row = 0; row < kInserterPapers.size(); ++row) {
                const InserterPaper &paper = kInserterPapers[row];
                // When no row has the caller's code (3, 7 or any unknown code), no row starts
                // selected and m_paperSizeCode stays 0 until the user picks one.
                const bool preselected = paper.code == m_initialCode;
                const int index = static_cast<int>(row);
                // The image index is the row index. The state mask limits the set state to
                // LVIS_SELECTED, which is on only for the preselected row.
                m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, index, LoadResourceText(paper.shortName),
                                  preselected ? LVIS_SELECTED : 0, LVIS_SELECTED, index, 0);
                if (preselected) m_list.EnsureVisible(index, FALSE);
            }
        }
    }
    SetDlgItemText(IDC_INSERTER_SIZE_LABEL, LoadResourceText(IDS_INSERTER_SIZE_LABEL));
    SetDlgItemText(IDC_INSERTER_INSTRUCTION, LoadResourceText(IDS_INSERTER_INSTRUCTION));
    SetDlgItemText(IDC_INSERTER_FACE_DOWN, LoadResourceText(IDS_INSERTER_FACE_DOWN));
    return TRUE;
}

void CInserterPaperSelectionDlg::OnSelectionChange(NMHDR *, LRESULT *result)
{
    *result = 0;
    const int count = m_list.GetItemCount();
    // Takes the first selected row. A change that leaves no row selected, such as a deselection,
    // keeps the last code and the last long name.
    for (int index = 0; index < count && index < static_cast<int>(kInserterPapers.size()); ++index) {
        if ((m_list.GetItemState(index, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        const InserterPaper &paper = kInserterPapers[static_cast<size_t>(index)];
        m_paperSizeCode = paper.code;
        SetDlgItemText(IDC_INSERTER_LONG_NAME, LoadResourceText(paper.longName));
        return;
    }
}

void CInserterPaperSelectionDlg::OnFaceDownClicked()
{
    m_faceDown = IsDlgButtonChecked(IDC_INSERTER_FACE_DOWN) == BST_CHECKED ? 1 : 0;
}

// Closes with IDCANCEL, so GetInserterPaperSelected returns 0 and leaves its outputs untouched.
void CInserterPaperSelectionDlg::OnCancel() { EndDialog(IDCANCEL); }
