// One GTK widget per control of a shown window, made and updated from the control's snapshot.
// Runs on the GTK thread only.
#pragma once

#include <gtk/gtk.h>

#include "user/gtk/window_snapshot.h"

namespace mfpwin::user {

struct ShownControl {
    GtkWidget *widget = nullptr;    // placed in the window's GtkFixed
    GtkWidget *input = nullptr;     // the widget that takes the user's input (entry, tree view, ...)
    GtkWidget *radioOff = nullptr;  // radio buttons: the hidden partner that holds "unchecked"
    ControlSnapshot shown;          // what the widget shows now
    bool hasShown = false;
};

// True while the front end itself changes widgets, so their signals are not taken as user actions.
bool ApplyingSnapshot();
class ApplyingScope {
public:
    ApplyingScope();
    ~ApplyingScope();
    ApplyingScope(const ApplyingScope &) = delete;
    ApplyingScope &operator=(const ApplyingScope &) = delete;
};

// True when the control's widget must be made anew (first time, or its kind changed).
bool NeedsNewWidget(const ShownControl &control, const ControlSnapshot &snapshot);
void CreateControlWidget(ShownControl &control, const ControlSnapshot &snapshot);
void UpdateControlWidget(ShownControl &control, const ControlSnapshot &snapshot, const FontSnapshot &dialogFont);
void DestroyControlWidget(ShownControl &control);
// After the window was destroyed with the control's widget: releases what the window did not own.
void ReleaseControlExtras(ShownControl &control);

// Pango/CSS font family for a dialog font face.
std::string FamilyForFace(const std::string &face);
// Sets a widget's font (nothing when the font names no face).
void ApplyFont(GtkWidget *widget, const FontSnapshot &font);

}  // namespace mfpwin::user
