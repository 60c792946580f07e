// Controls: edit, static, button, combo box, scroll bar, and the common controls (date-and-time
// picker, list view, image list). Class names, styles, messages and notifications.
#pragma once

// Resource scripts include this header for its constants only (RC_INVOKED).
#ifndef RC_INVOKED

#include "systemtime.h"
#include "user.h"
#endif

// Window class names of the predefined controls.
#define WC_BUTTONA "Button"
// MFP_CONTROL_INFO.className reports controls by these names.
#define WC_EDITA "Edit"
#define WC_STATICA "Static"
#define WC_COMBOBOXA "ComboBox"
#define WC_SCROLLBARA "ScrollBar"
#define DATETIMEPICK_CLASSA "SysDateTimePick32"
#define WC_LISTVIEWA "SysListView32"

// Buttons.
#define BS_PUSHBUTTON 0x00000000L
// The default push button is the one MfpAutomationPressEnter presses.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
// The button kind lives in the low four bits, so style & BS_TYPEMASK yields one of the values 0 to
// 9. BS_LEFTTEXT (0x20) lies outside the mask.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
// BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE are check values (0 to 2), as in
// MFP_CONTROL_INFO.checked.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
// Unlike the check values, BST_PUSHED and BST_FOCUS are separate bits of BM_GETSTATE's result.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// Sent to the parent in WM_COMMAND, as MfpAutomationClick does.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Edits.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
// This is the digits-only filter that MfpAutomationType obeys and MfpAutomationPaste bypasses.
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_LIMITTEXT 0x00C5
// Both names denote one message, and the limit it sets applies to typing and pasting alike.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_REPLACESEL 0x00C2
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// CValidateDIN hooks this notification through ON_EN_CHANGE.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Statics.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_BITMAP 0x0000000EL
// Static kinds take the low five bits, so SS_NOPREFIX (0x80) and the bits above it combine freely
// with any kind.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// Combo boxes.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
// CB_ERR doubles as the "no selection" index, matching selectedIndex -1 in MFP_CONTROL_INFO.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_OKAY 0
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CBN_ERRSPACE (-1)
// MfpAutomationSelect sends this code for combo boxes.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// Scroll bar controls.
#define SBS_HORZ 0x0000L
// The orientation decides whether the parent gets WM_HSCROLL or WM_VSCROLL.
#define SBS_VERT 0x0001L
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// Notification codes of the common controls travel in WM_NOTIFY's NMHDR.code.
#define NM_FIRST 0U
// The codes count down from zero in unsigned arithmetic: NM_CLICK is 0xFFFFFFFE as a 32-bit UINT.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)

// Date-and-time picker.
#define DTS_UPDOWN 0x0001
// With this style, a picker may hold no date, which DTM_GETSYSTEMTIME then reports as GDT_NONE.
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
// 0x9 is 0x8 | DTS_UPDOWN, so the time style also carries the up-down bit.
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020
// DTM_FIRST equals LVM_FIRST (0x1000), so the same message number means different things to a
// picker and a list view; the receiving class decides.
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
// lParam points to a SYSTEMTIME. For setting, wParam is GDT_VALID or GDT_NONE, as
// CScheduleTime::OnOK passes.
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
// wParam holds GDTR_MIN and/or GDTR_MAX, and lParam points to two SYSTEMTIMEs: minimum first, then
// maximum.
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATA (DTM_FIRST + 5)
#define DTM_SETFORMAT DTM_SETFORMATA
// GDT_ERROR, GDT_VALID and GDT_NONE are the results of DTM_GETSYSTEMTIME.
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#define DTN_FIRST (0U - 740U)
// DTN_FIRST wraps to 0xFFFFFD1C. DTN codes count up from it, whereas NM_ and LVN_ codes count
// down.
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#ifndef RC_INVOKED
// dwFlags is GDT_VALID or GDT_NONE, and st holds the picker's new value when valid.
typedef struct tagNMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
} NMDATETIMECHANGE, *LPNMDATETIMECHANGE;

// Image lists.
struct MfpImageList;
// HIMAGELIST points to an incomplete type, so callers can only pass it back to the ImageList_
// functions.
typedef struct MfpImageList *HIMAGELIST;
#endif
// ILC_MASK combines with one colour depth; for example, ILC_COLOR24 | ILC_MASK is 0x19.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
// Both values lie outside the 0x00BBGGRR range of an ordinary COLORREF, so they cannot be mistaken
// for a colour.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
#ifndef RC_INVOKED
// cx and cy give each image's size; initial and grow are image counts for the first allocation and
// for each growth step.
MFPAPI HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
MFPAPI BOOL ImageList_Destroy(HIMAGELIST list);
MFPAPI int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
MFPAPI int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
MFPAPI int ImageList_GetImageCount(HIMAGELIST list);
MFPAPI BOOL ImageList_GetIconSize(HIMAGELIST list, int *cx, int *cy);
MFPAPI BOOL ImageList_Remove(HIMAGELIST list, int index);
// Reads one image's pixels as 0xAARRGGBB (alpha 0 where the mask made the pixel transparent);
// pixels holds cx * cy values. A platform extension for front ends and tests.
MFPAPI BOOL MfpImageList_GetPixels(HIMAGELIST list, int index, DWORD *pixels, int count);
#endif

// List view.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view kind is the low two bits, with LVS_ICON (0) as the default.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_AUTOARRANGE 0x0100
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
// These state bits take effect through stateMask: a state bit changes only when it is also set in
// the mask.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
// LVM_FIRST shares its base with DTM_FIRST; see the picker messages above.
#define LVM_FIRST 0x1000
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
// MfpAutomationSelect sends LVN_ITEMCHANGED for list views. Both codes count down from LVN_FIRST.
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#ifndef RC_INVOKED
// mask names the fields that are valid. When text is read, pszText must point to a buffer of
// cchTextMax characters.
typedef struct tagLVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
} LVITEMA, *LPLVITEMA, LVITEM, *LPLVITEM;
// uChanged names the fields that changed (LVIF_STATE for selection), and uOldState and uNewState
// give the state bits before and after.
typedef struct tagNMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;

// dwSize must be set to sizeof the structure, and dwICC to a combination of ICC_ bits.
typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;
#endif
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_DATE_CLASSES 0x00000100
// 0xFF includes ICC_LISTVIEW_CLASSES (0x1) but not ICC_DATE_CLASSES (0x100).
#define ICC_WIN95_CLASSES 0x000000FF
#ifndef RC_INVOKED
// The controls are always registered; these succeed for compatibility.
MFPAPI void InitCommonControls(void);
MFPAPI BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX *init);
#endif
