// The GTK front end is a module of its own (lib/libmfpgtk.so), loaded only when a window is to be
// shown on a display, so that a process that never shows one does not load GTK and the many
// libraries it brings. The module reaches the window manager through the few internal functions
// marked with this; the platform exports them for the module alone.
#pragma once

#define MFPWIN_FRONT_END_EXPORT __attribute__((visibility("default")))

// The module's entry point: the GTK front end, or nullptr when no display can be opened.
#define MFPWIN_GTK_MODULE "libmfpgtk.so"
#define MFPWIN_GTK_ENTRY "MfpGtkFrontEnd"
