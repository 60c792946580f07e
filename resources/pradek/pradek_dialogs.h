// Shared styles of Pradek's dialog templates.
//
// Pages are the child templates a property sheet shows on its tabs; panels (164-166) are child
// templates placed inside a page; pop-ups are the modal dialogs a page opens.
//
// A control that takes a bounded value carries its bounds in its creation data as three
// 16-bit words: minimum, maximum and the divisor that turns them into the shown value (1 for
// whole numbers, 10 for values in tenths, as millimetres with one decimal). For a text edit the
// bounds are the text's shortest and longest length.
#pragma once

#include "mfpwin/controls.h"
#include "mfpwin/user.h"

#define PAGE_STYLE (DS_SETFONT | DS_FIXEDSYS | WS_CHILD | WS_DISABLED | WS_CAPTION)
#define PANEL_STYLE (DS_SETFONT | DS_FIXEDSYS | DS_CONTROL | WS_CHILD)
#define POPUP_STYLE (DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU)

#define PAGE_WIDTH 252
#define PAGE_HEIGHT 218

#define DROPDOWN (CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
#define PICTURE (SS_BITMAP | SS_CENTERIMAGE)
#define SLIDER (SBS_HORZ | WS_TABSTOP)

#define BOUNDS(minimum, maximum, divisor) BEGIN minimum, maximum, divisor END
