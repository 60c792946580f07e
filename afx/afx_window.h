// CWnd: a C++ object over a window handle, with message maps that route notifications to
// member functions.
#pragma once

#include <memory>

#include "afx_string.h"

// CWnd is declared ahead because AFX_MSGMAP_ENTRY's handler takes a CWnd pointer, and CScrollBar
// is declared ahead because ScrollBarFromHandle returns one; neither needs its full definition
// here.
class CWnd;
class CScrollBar;

// One message map entry: which message (and, for WM_COMMAND and WM_NOTIFY, which notification
// code and control id) calls which handler. The handler returns TRUE when it handled the message.
struct AFX_MSGMAP_ENTRY {
    UINT message;
    // The notification code of WM_COMMAND and WM_NOTIFY entries; ON_COMMAND stores 0 here, and
    // ON_WM_VSCROLL and ON_MESSAGE store 0 in both code and id.
    UINT code;
    UINT id;
    // Every handler the macros here generate returns TRUE. Only ON_MESSAGE writes *result itself;
    // ON_NOTIFY hands result to the member function to fill.
    BOOL (*handler)(CWnd *window, WPARAM wParam, LPARAM lParam, LRESULT *result);
};

// One class's map. base is a function rather than a map pointer, so the base class's map is only
// built when the chain is first walked. The function-local statics in GetThisMessageMap are
// created on first call.
struct AFX_MSGMAP {
    // Returns the base class's map; END_MESSAGE_MAP fills it with the base class's
    // GetThisMessageMap.
    const AFX_MSGMAP *(*base)();
    // The entries end with an all-zero entry with a null handler, which END_MESSAGE_MAP appends.
    const AFX_MSGMAP_ENTRY *entries;
};

// Goes inside the class body and leaves access at protected for the members that follow it. Its
// GetMessageMap is marked override, so the class must derive from CWnd.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP *GetThisMessageMap();                                                                      \
    const AFX_MSGMAP *GetMessageMap() const override;

// Opens the definitions that END_MESSAGE_MAP closes, so entry macros must sit between the two.
// ThisClass is the type the entry lambdas cast the window to, and TheBaseClass names the next map
// in the chain. The lambdas capture nothing, so each one converts to the plain handler pointer.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP *theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP *theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        typedef theClass ThisClass;                                                                                    \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {
// Appends the terminator, closes the entries array and the function, and links this map to the
// base class's static GetThisMessageMap; that function must be reachable from the derived class,
// as CWnd's protected one is.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, nullptr                                                                                               \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                                         \
    return &map;                                                                                                       \
    }

// Handlers are given as member pointers: ON_BN_CLICKED(IDC_APPLY, &CMyDialog::OnApply).
#define AFX_COMMAND_ENTRY(notification, id, memberFxn)                                                                 \
    {WM_COMMAND, static_cast<UINT>(notification), static_cast<UINT>(id),                                               \
     [](CWnd *window, WPARAM, LPARAM, LRESULT *) -> BOOL {                                                             \
         (static_cast<ThisClass *>(window)->*(memberFxn))();                                                           \
         return TRUE;                                                                                                  \
     }},
// Notification code 0 is the one WM_COMMAND carries for menu and accelerator commands.
#define ON_COMMAND(id, memberFxn) AFX_COMMAND_ENTRY(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) AFX_COMMAND_ENTRY(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) AFX_COMMAND_ENTRY(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) AFX_COMMAND_ENTRY(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) AFX_COMMAND_ENTRY(CBN_SELCHANGE, id, memberFxn)
// The member function takes (NMHDR *, LRESULT *): lParam is read as the notification header, and
// the function sets the result itself.
#define ON_NOTIFY(notification, id, memberFxn)                                                                         \
    {WM_NOTIFY, static_cast<UINT>(notification), static_cast<UINT>(id),                                                \
     [](CWnd *window, WPARAM, LPARAM lParam, LRESULT *result) -> BOOL {                                                \
         (static_cast<ThisClass *>(window)->*(memberFxn))(reinterpret_cast<NMHDR *>(lParam), result);                  \
         return TRUE;                                                                                                  \
     }},
// Unpacks WM_VSCROLL: the low word of wParam is the scroll code, the high word the position, and
// lParam the scroll bar's handle. The call goes to OnVScroll by name, so the class's override of
// the virtual is reached.
#define ON_WM_VSCROLL()                                                                                                \
    {WM_VSCROLL, 0, 0, [](CWnd *window, WPARAM wParam, LPARAM lParam, LRESULT *) -> BOOL {                             \
         static_cast<ThisClass *>(window)->OnVScroll(LOWORD(wParam), HIWORD(wParam),                                   \
                                                     CWnd::ScrollBarFromHandle(reinterpret_cast<HWND>(lParam)));       \
         return TRUE;                                                                                                  \
     }},
// The member function has the shape LRESULT(WPARAM, LPARAM). Its return value becomes the
// message's result, and the entry reports the message as handled whatever the function returns.
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {static_cast<UINT>(message), 0, 0, [](CWnd *window, WPARAM wParam, LPARAM lParam, LRESULT *result) -> BOOL {       \
         *result = (static_cast<ThisClass *>(window)->*(memberFxn))(wParam, lParam);                                   \
         return TRUE;                                                                                                  \
     }},

class CWnd {
public:
    CWnd() = default;
    // Only stores the handle; attached_ stays false, so the object is not registered as the
    // handle's permanent object.
    explicit CWnd(HWND window) : m_hWnd(window) {}
    virtual ~CWnd();
    // Copying is deleted; windows are handed around as CWnd pointers, as FromHandle, GetDlgItem
    // and SetFocus return them.
    CWnd(const CWnd &) = delete;
    CWnd &operator=(const CWnd &) = delete;

    HWND m_hWnd = nullptr;
    // Lets a CWnd be passed directly where a Win32 call expects an HWND.
    operator HWND() const { return m_hWnd; }

    // The object attached to the handle, or a temporary one that lives until the window goes.
    static CWnd *FromHandle(HWND window);
    static CWnd *FromHandlePermanent(HWND window);
    static CScrollBar *ScrollBarFromHandle(HWND window);
    BOOL Attach(HWND window);
    HWND Detach();
    // Attaches the object to the dialog's control with that id.
    BOOL SubclassDlgItem(UINT id, CWnd *parent);

    CWnd *GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString &text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString &text) const;
    // With isSigned TRUE the value is shown as a signed int, so UINT(-5) appears as "-5".
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    // Returns BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2).
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    // The Win32 result is the window's previous state: nonzero if it was disabled before the call.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // Returns nonzero if the window was visible before the call.
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    // ::SetFocus returns the window that had the focus before; FromHandle wraps it, possibly in a
    // temporary object.
    CWnd *SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd *GetFocus() { return FromHandle(::GetFocus()); }
    // Synchronous: returns only after the window procedure has processed the message.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL SetWindowPos(const CWnd *insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void CenterWindow(CWnd *alternateOwner = nullptr);
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
    BOOL DestroyWindow();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    static const CWnd wndTopMost;

    // Message routing: the message map first, then the virtual handlers below.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
    // For WM_COMMAND, the low word of wParam is the control or command id, the high word the
    // notification code, and lParam the control's handle.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(class CDataExchange *) {}
    // The default ignores the scroll; ON_WM_VSCROLL entries call the override.
    virtual void OnVScroll(UINT, UINT, CScrollBar *) {}

protected:
    // CWnd's own map, the one END_MESSAGE_MAP points at when a class derives directly from CWnd.
    static const AFX_MSGMAP *GetThisMessageMap();
    virtual const AFX_MSGMAP *GetMessageMap() const;
    // Which message map entry, if any, handles the message.
    BOOL DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);

private:
    bool attached_ = false;  // registered as the handle's permanent object
};

// Windows in the stand-in have one front end; UpdateData's prompts are message boxes.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
