/*
 * Out-of-line members of the control wrappers. Each forwards to a control message or to an
 * image-list or GDI call, converting between CTime and SYSTEMTIME where needed. The image list and
 * the bitmap release the handle they hold before taking a new one.
 */
#include "afx_controls.h"

#include <vector>

#include "afx_module.h"

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // Selects from start to end; the caret is then scrolled into view unless noScroll is set.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CComboBox::GetLBText(int index, CString &text) const
{
    int length = GetLBTextLen(index);
    // A negative length (CB_ERR for an index out of range) gives empty text.
    if (length < 0) {
        text.Empty();
        return;
    }
    // One extra byte holds the terminator that CB_GETLBTEXT writes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = CString(buffer.data(), length);
}

BOOL CDateTimeCtrl::SetTime(const CTime &time)
{
    SYSTEMTIME value;
    // Short-circuits, so nothing is sent when the CTime cannot be converted.
    return time.GetAsSystemTime(value) && SetTime(&value);
}

DWORD CDateTimeCtrl::GetTime(CTime &time) const
{
    SYSTEMTIME value{};
    DWORD result = GetTime(&value);
    // time is updated only when the control holds a valid date; GDT_NONE or GDT_ERROR leaves it as
    // it was.
    if (result == GDT_VALID) time = CTime(value);
    return result;
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME *minTime, const SYSTEMTIME *maxTime)
{
    // DTM_SETRANGE always reads both slots; flags tell which of them count, and an unused slot
    // stays zeroed.
    SYSTEMTIME limits[2] = {};
    DWORD flags = 0;
    if (minTime) {
        limits[0] = *minTime;
        flags |= GDTR_MIN;
    }
    if (maxTime) {
        limits[1] = *maxTime;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(limits)));
}

BOOL CDateTimeCtrl::SetRange(const CTime *minTime, const CTime *maxTime)
{
    SYSTEMTIME low{}, high{};
    bool haveLow = minTime && minTime->GetAsSystemTime(low);
    bool haveHigh = maxTime && maxTime->GetAsSystemTime(high);
    // A bound that fails to convert becomes no bound on that side, not an error.
    return SetRange(haveLow ? &low : nullptr, haveHigh ? &high : nullptr);
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Any earlier list is destroyed first, so creating again does not leak it.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr) return FALSE;
    // The list may already be gone with a list view that owned it.
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    // Any earlier bitmap is deleted first; the new one comes from AfxGetResourceHandle's module.
    DeleteObject();
    handle_ = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return handle_ != nullptr;
}

BOOL CBitmap::DeleteObject()
{
    if (handle_ == nullptr) return FALSE;
    ::DeleteObject(handle_);
    handle_ = nullptr;
    return TRUE;
}

int CListCtrl::InsertItem(int index, LPCSTR text, int image)
{
    // State, state mask and item data are passed as 0.
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data)
{
    LVITEMA item{};
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}
