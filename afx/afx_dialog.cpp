#include "afx_dialog.h"

#include <cstring>
#include <string>

#include "afx_module.h"

namespace {

// Initial control data: records of (WORD control id, WORD message, DWORD length, data), ended by
// a control id of 0. The message is the 16-bit form of the list messages that the resource
// editor writes; each maps to its 32-bit form.
#define RT_DLGINIT MAKEINTRESOURCEA(240)
constexpr WORD kDlgInitAddString16 = 0x0403;

UINT DlgInitMessage(WORD message)
{
    return message == kDlgInitAddString16 || message == CB_ADDSTRING ? CB_ADDSTRING : 0;
}

uint32_t ReadLittleEndian(const uint8_t *bytes, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd *parent) : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCSTR templateName, CWnd *parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, DialogProcedure,
                                       reinterpret_cast<LPARAM>(this));
    if (m_hWnd != nullptr) Detach();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::ExecuteDlgInit(LPCSTR templateName)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(module, templateName, RT_DLGINIT);
    if (resource == nullptr) return TRUE;  // a template without initial data
    const DWORD size = ::SizeofResource(module, resource);
    const auto *bytes = static_cast<const uint8_t *>(::LockResource(::LoadResource(module, resource)));
    if (bytes == nullptr) return FALSE;
    // Every record is read within the resource's size; a damaged one ends the list.
    size_t at = 0;
    while (at + 2 <= size) {
        const WORD id = static_cast<WORD>(ReadLittleEndian(bytes + at, 2));
        if (id == 0 || at + 8 > size) break;
        const WORD message = static_cast<WORD>(ReadLittleEndian(bytes + at + 2, 2));
        const uint32_t length = ReadLittleEndian(bytes + at + 4, 4);
        at += 8;
        if (length > size - at) return FALSE;
        const char *data = reinterpret_cast<const char *>(bytes + at);
        const std::string text(data, strnlen(data, length));
        at += length;
        const UINT listMessage = DlgInitMessage(message);
        if (listMessage == 0) continue;
        if (::SendDlgItemMessageA(m_hWnd, id, listMessage, 0, reinterpret_cast<LPARAM>(text.c_str())) < 0) return FALSE;
    }
    return TRUE;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK CDialog::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto *self = reinterpret_cast<CDialog *>(lParam);
        self->Attach(dialog);
        self->ExecuteDlgInit(self->m_lpszTemplateName);
        RECT before{};
        ::GetWindowRect(dialog, &before);
        const BOOL result = self->OnInitDialog();
        // As the class library does once a dialog is initialised: a pop-up that its initialisation
        // did not move is centred on its owner, or on the screen when it has none.
        RECT after{};
        if (::IsWindow(dialog) && !(::GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) &&
            ::GetWindowRect(dialog, &after) && after.left == before.left && after.top == before.top)
            self->CenterWindow();
        return result;
    }
    auto *self = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(dialog));
    if (self == nullptr) return FALSE;
    if (message == WM_NCDESTROY) {
        self->Detach();
        return FALSE;
    }
    LRESULT result = 0;
    if (!self->OnWndMsg(message, wParam, lParam, &result)) return FALSE;
    ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}
