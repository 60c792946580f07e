// A person's actions on the GTK widgets, turned into the messages the automation interface
// produces and run on the window's own thread (nothing of a dialog's logic runs on the GTK thread).
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "mfpwin/user.h"

namespace mfpwin::user {

// Runs the action on the thread that owns the window, then shows the window's new state.
void ReportUserAction(HWND window, std::function<void()> action);

// Signal handlers; the user data is the HWND the widget shows.
gboolean OnWindowKeyPress(GtkWidget *widget, GdkEventKey *event, gpointer dialog);
gboolean OnWindowDelete(GtkWidget *widget, GdkEvent *event, gpointer dialog);
void OnButtonClicked(GtkButton *button, gpointer control);
gboolean OnEditButtonRelease(GtkWidget *entry, GdkEvent *event, gpointer control);
gboolean OnLabelMnemonic(GtkWidget *label, gboolean groupCycling, gpointer control);
gboolean OnControlFocusIn(GtkWidget *widget, GdkEvent *event, gpointer control);
void OnComboChanged(GtkComboBox *combo, gpointer control);
void OnListSelectionChanged(GtkTreeSelection *selection, gpointer control);
void OnIconSelectionChanged(GtkIconView *view, gpointer control);
gboolean OnScrollChangeValue(GtkRange *range, GtkScrollType scroll, gdouble value, gpointer control);

}  // namespace mfpwin::user
