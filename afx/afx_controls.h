// Control wrappers: thin objects over the controls' messages.
#pragma once

#include "afx_time.h"
#include "afx_window.h"

// Wraps an edit control, with the constructors taken from CWnd.
class CEdit : public CWnd {
public:
    using CWnd::CWnd;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // Nonzero when the edit control has an operation it can undo.
    BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
};

class CStatic : public CWnd {
public:
    using CWnd::CWnd;
    // The bitmap set on the static control, or null when it has none.
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

class CComboBox : public CWnd {
public:
    using CWnd::CWnd;
    int AddString(LPCSTR text)
    {
        // Returns the new item's zero-based index, or a negative value on error.
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // Returns CB_ERR (-1) when no item is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection; the return value is then CB_ERR as well.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    void GetLBText(int index, CString &text) const;
    // Searches case-insensitively for an item starting with prefix, beginning after index start;
    // -1 searches the whole list. Returns CB_ERR when nothing matches.
    int FindString(int start, LPCSTR prefix) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
    }
};

class CScrollBar : public CWnd {
public:
    using CWnd::CWnd;
    // SB_CTL makes the window itself the scroll bar that is read or set.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
    // arrows takes the ESB_ flags; the default enables both arrows.
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
};

class CDateTimeCtrl : public CWnd {
public:
    using CWnd::CWnd;
    BOOL SetTime(const CTime &time);
    // A null time sends GDT_NONE, which sets the control to show no date.
    BOOL SetTime(const SYSTEMTIME *time)
    {
        return static_cast<BOOL>(
            SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
    }
    DWORD GetTime(CTime &time) const;
    // Returns GDT_VALID, GDT_NONE or GDT_ERROR; time is filled only for GDT_VALID.
    DWORD GetTime(SYSTEMTIME *time) const
    {
        return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
    }
    // Either bound may be NULL (no bound on that side).
    BOOL SetRange(const CTime *minTime, const CTime *maxTime);
    BOOL SetRange(const SYSTEMTIME *minTime, const SYSTEMTIME *maxTime);
    BOOL SetFormat(LPCSTR format)
    {
        return static_cast<BOOL>(SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format)));
    }
};

// Owns its HIMAGELIST: the destructor destroys it, and copying is deleted so that only one object
// can destroy a given list.
class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList &) = delete;
    CImageList &operator=(const CImageList &) = delete;

    // Public, so a handle stored here directly is also destroyed by this object.
    HIMAGELIST m_hImageList = nullptr;
    // Lets the object be passed wherever an HIMAGELIST is expected.
    operator HIMAGELIST() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // Splits the bitmap into images of the list's size; returns the first index or -1.
    int Add(HBITMAP bitmap, COLORREF maskColour) { return ImageList_AddMasked(m_hImageList, bitmap, maskColour); }
    // Returns the number of images now in the list.
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
};

// A bitmap loaded from the current module's resources.
class CBitmap {
public:
    CBitmap() = default;
    // The bitmap handle is deleted with the object; copying is deleted, so one object owns each
    // handle.
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap &) = delete;
    CBitmap &operator=(const CBitmap &) = delete;

    BOOL LoadBitmap(UINT id);
    BOOL DeleteObject();
    // Fills info with the bitmap's size and format; returns the bytes written, or 0 on failure.
    int GetBitmap(BITMAP *info) const { return ::GetObjectA(handle_, sizeof(BITMAP), info); }
    operator HBITMAP() const { return handle_; }

private:
    HBITMAP handle_ = nullptr;
};

// Wraps a list view control, with the constructors taken from CWnd.
class CListCtrl : public CWnd {
public:
    using CWnd::CWnd;
    // A null list detaches the image list of that type; the return value is the handle of the list
    // set before.
    HIMAGELIST SetImageList(CImageList *list, int type)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(type),
                                                        reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    }
    // Returns the new item's index, or -1 when the insert fails.
    int InsertItem(const LVITEMA *item)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertItem(int index, LPCSTR text, int image);
    int InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // Returns only the state bits selected by mask.
    UINT GetItemState(int index, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
    }
    // A start of -1 searches from the first item; flags are LVNI_ values; the result is -1 when no
    // item matches.
    int GetNextItem(int start, int flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
    }
    // With partialOk nonzero, an item that is already partly visible is not scrolled.
    BOOL EnsureVisible(int index, BOOL partialOk)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
    }
};
