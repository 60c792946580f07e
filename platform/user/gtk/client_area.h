// The client area of a shown window: a GtkFixed that asks for exactly the window's client size and
// gives each control exactly its rectangle, whatever the widgets would ask for themselves. A
// wrapped label asks for the height of its text wrapped at its narrowest, which made windows
// taller than their templates; and on Windows a control's text is clipped at its rectangle.
// GTK thread only.
#pragma once

#include <gtk/gtk.h>

namespace mfpwin::user {

GtkWidget *ClientAreaNew();
void ClientAreaSetSize(GtkWidget *area, int width, int height);

}  // namespace mfpwin::user
