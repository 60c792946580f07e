// User interface: windows, messages, dialogs, message boxes, cursors and the few GDI objects the
// dialogs need. Windows belong to the thread that creates them; see docs/ui.md.
#pragma once

// Resource scripts include this header for its constants only (RC_INVOKED).
#ifndef RC_INVOKED

#include "resources.h"
#include "types.h"

// WPARAM is unsigned while LPARAM and LRESULT are signed, all pointer-width, so each can carry a
// pointer or handle without loss.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// A COLORREF keeps red in bits 0 to 7, green in bits 8 to 15 and blue in bits 16 to 23, as RGB
// below builds it.
typedef DWORD COLORREF;
typedef WORD ATOM;
typedef int *LPINT;

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK *WNDENUMPROC)(HWND, LPARAM);

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT *LPCRECT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

// No brush handle type is declared, so hbrBackground is a plain HANDLE.
typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HANDLE hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *PWNDCLASSA, *LPWNDCLASSA;

// The geometry fields run cy, cx, y, x, the reverse of CreateWindowExA's x, y, width, height
// parameters, so copy them by name, not by position.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

// fMask takes the SIF_ flags below to pick which of the remaining fields are read or written.
typedef struct tagSCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO *LPCSCROLLINFO;

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;
#endif

// Going through DWORD zero-extends the 32-bit value: MAKELPARAM(1, 0x8000) is 0x80000001 and
// positive, although MAKELONG alone gives a negative LONG.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// RGB(0x12, 0x34, 0x56) is 0x00563412; GetRValue, GetGValue and GetBValue take the bytes back out
// as 0x12, 0x34 and 0x56.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// Window messages.
#define WM_NULL 0x0000
// Codes from WM_USER up are not global: DM_GETDEFID and DM_SETDEFID below reuse WM_USER + 0 and +
// 1, so such a code means something only together with the window that receives it.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORSTATIC 0x0138
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_USER 0x0400
#define WM_APP 0x8000

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so (style & WS_CAPTION) != 0
// also holds for a plain border; test (style & WS_CAPTION) == WS_CAPTION for a caption.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP shares its bit with WS_MINIMIZEBOX, and WS_TABSTOP shares its bit with WS_MAXIMIZEBOX,
// so a style value alone cannot tell them apart.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Adds up to 0x00CF0000: the caption bits 0x00C00000 plus system menu, thick frame and both box
// bits.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
// INT_MIN used as a sentinel where a coordinate or size is expected.
#define CW_USEDEFAULT ((int)0x80000000)

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
// DS_SHELLFONT is 0x48, DS_SETFONT together with DS_FIXEDSYS.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Window long indexes.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
// Unlike the negative GWL_ and GWLP_ indexes above, the DWLP_ values are non-negative byte offsets
// 8 bytes apart, one pointer-width slot each under this data model.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8
#define SW_RESTORE 9

// SetWindowPos.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// HWND_DESKTOP and HWND_TOP are both 0, the null window, so one cannot be told from the other or
// from a null handle.
#define HWND_DESKTOP ((HWND)0)
#define HWND_MESSAGE ((HWND)-3)
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200

// PeekMessage.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Dialog box command ids and message box results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
// IDC_STATIC (-1) is an id shared by controls that are not addressed by id, so GetDlgItem with it
// cannot single one of them out.
#define IDC_STATIC (-1)

// Message box types.
#define MB_OK 0x00000000L
// The low nibble picks the buttons, bits 4 to 7 the icon and bits 8 to 11 the default button:
// MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, and masking it with MB_TYPEMASK,
// MB_ICONMASK and MB_DEFMASK gives 4, 0x20 and 0x100.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
// These names are aliases of the ones above, so a switch may list only one name per value.
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// Dialog manager messages and codes.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
// The DLGC_ values are bit flags that a WM_GETDLGCODE answer combines: DLGC_WANTARROWS |
// DLGC_WANTCHARS is 0x81.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Virtual keys the dialogs and controls react to.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E

// Cursors.
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
// Stock icons for LoadIconA(NULL, ...).
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
// The stock images are integer ids wrapped by MAKEINTRESOURCEA, not names; IDI_APPLICATION and
// IDC_ARROW are both 32512, so the image chosen depends on whether LoadIconA or LoadCursorA
// receives it.
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)

// Stock GDI objects.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Scroll bars (SB_CTL addresses a scroll bar control itself).
#define SB_HORZ 0
#define SB_VERT 1
// The SB_ bar selectors (0 to 3) and scroll codes (0 to 8) overlap, with SB_VERT and SB_LINEDOWN
// both 1, so a value has to be read by the argument or message it comes in.
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// SIF_ALL is 0x17 and leaves out SIF_DISABLENOSCROLL, which has to be added separately.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
// The left and up flags share 1 and the right and down flags share 2; ESB_DISABLE_BOTH is 3, both
// arrows.
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

// LoadImage.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_CREATEDIBSECTION 0x2000
#define LR_SHARED 0x8000
#ifndef RC_INVOKED

// Windows, classes and messages.
MFPAPI ATOM RegisterClassA(const WNDCLASSA *windowClass);
MFPAPI BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
MFPAPI BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass);
MFPAPI int GetClassNameA(HWND window, LPSTR className, int maxCount);
MFPAPI HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
#endif
// CreateWindowA is only a macro over CreateWindowExA with exStyle 0, so there is no exported
// function of that name to look up.
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, a) CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, a)
#ifndef RC_INVOKED
MFPAPI BOOL DestroyWindow(HWND window);
MFPAPI BOOL IsWindow(HWND window);
MFPAPI HWND FindWindowA(LPCSTR className, LPCSTR windowName);
MFPAPI DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
MFPAPI LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI void PostQuitMessage(int exitCode);
MFPAPI BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
MFPAPI BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
MFPAPI BOOL TranslateMessage(const MSG *message);
MFPAPI LRESULT DispatchMessageA(const MSG *message);
MFPAPI BOOL InSendMessage(void);

// Window state.
MFPAPI BOOL EnableWindow(HWND window, BOOL enable);
MFPAPI BOOL IsWindowEnabled(HWND window);
MFPAPI BOOL ShowWindow(HWND window, int command);
MFPAPI BOOL IsWindowVisible(HWND window);
MFPAPI BOOL SetWindowTextA(HWND window, LPCSTR text);
MFPAPI int GetWindowTextA(HWND window, LPSTR text, int maxCount);
MFPAPI int GetWindowTextLengthA(HWND window);
MFPAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
MFPAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
MFPAPI BOOL GetWindowRect(HWND window, LPRECT rect);
MFPAPI BOOL GetClientRect(HWND window, LPRECT rect);
MFPAPI HWND GetParent(HWND window);
MFPAPI HWND GetWindow(HWND window, UINT command);
MFPAPI HWND GetDesktopWindow(void);
MFPAPI BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param);
MFPAPI BOOL IsChild(HWND parent, HWND window);
// SetWindowLongA and GetWindowLongA move a 32-bit LONG, so a 64-bit pointer stored through them
// loses its upper half; pointer-valued fields such as GWLP_WNDPROC or GWLP_USERDATA need the Ptr
// pair.
MFPAPI LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
MFPAPI LONG_PTR GetWindowLongPtrA(HWND window, int index);
MFPAPI LONG SetWindowLongA(HWND window, int index, LONG value);
MFPAPI LONG GetWindowLongA(HWND window, int index);
MFPAPI HWND SetFocus(HWND window);
MFPAPI HWND GetFocus(void);
MFPAPI HWND GetActiveWindow(void);
MFPAPI HWND SetActiveWindow(HWND window);
MFPAPI HWND GetForegroundWindow(void);
MFPAPI BOOL SetForegroundWindow(HWND window);
MFPAPI BOOL UpdateWindow(HWND window);
MFPAPI BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
MFPAPI BOOL MessageBeep(UINT type);
#endif
// Commands for GetWindow's second argument, picking a sibling, the owner or the first child of the
// given window.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#ifndef RC_INVOKED

// Dialogs.
MFPAPI INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam);
#endif
// DialogBoxA is a macro that passes an initParam of 0; only DialogBoxParamA is exported.
#define DialogBoxA(i, t, o, p) DialogBoxParamA(i, t, o, p, 0)
#ifndef RC_INVOKED
MFPAPI INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate, HWND owner, DLGPROC dialogProc,
                                       LPARAM initParam);
MFPAPI HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam);
MFPAPI HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate, HWND owner, DLGPROC dialogProc,
                                       LPARAM initParam);
MFPAPI BOOL EndDialog(HWND dialog, INT_PTR result);
MFPAPI LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI BOOL IsDialogMessageA(HWND dialog, LPMSG message);
MFPAPI HWND GetDlgItem(HWND dialog, int id);
MFPAPI int GetDlgCtrlID(HWND window);
MFPAPI LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
MFPAPI BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
MFPAPI UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount);
MFPAPI BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
MFPAPI UINT GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned);
MFPAPI BOOL CheckDlgButton(HWND dialog, int id, UINT check);
MFPAPI UINT IsDlgButtonChecked(HWND dialog, int id);
MFPAPI BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
MFPAPI HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
MFPAPI BOOL MapDialogRect(HWND dialog, LPRECT rect);
MFPAPI LONG GetDialogBaseUnits(void);
MFPAPI int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Scroll bars.
MFPAPI int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
MFPAPI int GetScrollPos(HWND window, int bar);
MFPAPI BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
MFPAPI BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos);
MFPAPI int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
MFPAPI BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
MFPAPI BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// Cursors, icons, bitmaps and other GDI objects.
MFPAPI HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
MFPAPI HCURSOR SetCursor(HCURSOR cursor);
MFPAPI HCURSOR GetCursor(void);
MFPAPI HICON LoadIconA(HINSTANCE instance, LPCSTR name);
MFPAPI BOOL DestroyIcon(HICON icon);
MFPAPI HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
MFPAPI HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
MFPAPI HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits);
MFPAPI HGDIOBJ GetStockObject(int object);
MFPAPI BOOL DeleteObject(HGDIOBJ object);
MFPAPI int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// How many GDI objects (GR_GDIOBJECTS: fonts, bitmaps, icons, ... that are not stock objects) or
// windows (GR_USEROBJECTS) the process holds. Only GetCurrentProcess() is answered; 0 otherwise,
// with ERROR_INVALID_PARAMETER.
#define GR_GDIOBJECTS 0
#define GR_USEROBJECTS 1
MFPAPI DWORD GetGuiResources(HANDLE process, DWORD flags);
#endif
