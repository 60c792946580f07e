/*
 * Builds and refreshes one GTK widget per window-manager control from its ControlSnapshot. KindOf
 * turns the class name and style bits into a Kind, and NeedsNewWidget compares the kinds of the
 * shown and the new snapshot. CreateControlWidget builds a bare widget, wrapping list views in a
 * scrolled window. UpdateControlWidget then sets text, checks, items, font, sensitivity, size and
 * visibility, and stores the snapshot as shown so that later updates set only what changed. Each
 * widget carries its control's handle as object data, and every signal handler connected here is
 * given that handle; updates run inside ApplyingScope so handlers can tell these changes from a
 * person's actions.
 */
#include "user/gtk/gtk_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mfpwin/controls.h"
#include "user/gtk/gtk_text.h"
#include "user/gtk/user_input.h"
#include "common/ascii_case.h"

namespace mfpwin::user {
namespace {

// A counter rather than a flag: when UpdateControlWidget's scope ends inside ApplySnapshot's outer
// scope, ApplyingSnapshot still answers true until the outermost scope is gone.
int applyingDepth = 0;  // GTK thread only

enum class Kind {
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    Label,
    Picture,
    Combo,
    ScrollBar,
    DateTime,
    List,
    IconList
};

// Names are compared exactly as written here, and any class not listed, including a static control
// that is neither icon nor bitmap, becomes a Label. For example a "button" with BS_AUTORADIOBUTTON
// gives RadioButton, while BS_DEFPUSHBUTTON, not in the switch, falls to PushButton.
Kind KindOf(const ControlSnapshot &control)
{
    const std::string &name = control.className;
    if (name == "button") {
        switch (control.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::RadioButton;
        case BS_GROUPBOX: return Kind::GroupBox;
        default: return Kind::PushButton;
        }
    }
    if (name == "edit") return Kind::Edit;
    if (name == "combobox") return Kind::Combo;
    if (name == "scrollbar") return Kind::ScrollBar;
    if (name == "sysdatetimepick32") return Kind::DateTime;
    // Only the LVS_ICON view gets the icon grid; every other list-view type shares the one-column
    // tree view.
    if (name == "syslistview32") return (control.style & LVS_TYPEMASK) == LVS_ICON ? Kind::IconList : Kind::List;
    DWORD type = control.style & SS_TYPEMASK;
    if (name == "static" && (type == SS_ICON || type == SS_BITMAP)) return Kind::Picture;
    return Kind::Label;
}

gpointer AsData(HWND handle) { return static_cast<gpointer>(handle); }

// The key "mfp-hwnd" is the same one the front end sets on its top-level windows, so any widget
// made here leads back to its control's handle.
void Tag(GtkWidget *widget, HWND handle) { g_object_set_data(G_OBJECT(widget), "mfp-hwnd", AsData(handle)); }

// Copies 32-bit ARGB values, stored row by row with width entries per row, into a new RGBA pixbuf
// with alpha; the caller owns the returned reference. A zero or negative size gives null. For
// example 0x80FF0000 becomes the bytes FF 00 00 80.
GdkPixbuf *PixbufOf(const Picture &picture)
{
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, picture.width, picture.height);
    guchar *pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            uint32_t argb = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            // Rows are addressed by the pixbuf's rowstride, which may be wider than width times
            // four bytes.
            guchar *target = pixels + y * stride + x * 4;
            target[0] = static_cast<guchar>(argb >> 16);
            target[1] = static_cast<guchar>(argb >> 8);
            target[2] = static_cast<guchar>(argb);
            target[3] = static_cast<guchar>(argb >> 24);
        }
    return pixbuf;
}

GtkWidget *NewEntry(HWND handle, bool editable)
{
    GtkWidget *entry = gtk_entry_new();
    gtk_editable_set_editable(GTK_EDITABLE(entry), editable);
    // A width of one character keeps the entry from asking to be as wide as its text; the size
    // request taken from the control's rectangle decides.
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
    Tag(entry, handle);
    return entry;
}

void ConnectFocus(GtkWidget *widget, HWND handle)
{
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnControlFocusIn), AsData(handle));
}

// Uses the same two-column store as the icon list, so UpdateItems fills both alike. The scrolled
// window is returned as the placed widget while control.input becomes the tree view, so selection
// and focus signals come from the inner view.
GtkWidget *NewList(ShownControl &control, HWND handle)
{
    GtkListStore *store = gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
    GtkWidget *view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The view holds its own reference to the model, so after this the store lives exactly as long
    // as the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    GtkTreeViewColumn *column = gtk_tree_view_column_new();
    GtkCellRenderer *picture = gtk_cell_renderer_pixbuf_new();
    GtkCellRenderer *text = gtk_cell_renderer_text_new();
    gtk_tree_view_column_pack_start(column, picture, FALSE);
    gtk_tree_view_column_pack_start(column, text, TRUE);
    gtk_tree_view_column_add_attribute(column, picture, "pixbuf", 0);
    gtk_tree_view_column_add_attribute(column, text, "text", 1);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), column);
    Tag(view, handle);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), "changed", G_CALLBACK(OnListSelectionChanged),
                     AsData(handle));
    ConnectFocus(view, handle);
    GtkWidget *scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_widget_show(view);
    control.input = view;
    return scrolled;
}

// A list view in icon view: each picture with its label under it, side by side, as Windows lays
// out large icons, so that a short list shows every item whole.
GtkWidget *NewIconList(ShownControl &control, HWND handle)
{
    GtkListStore *store = gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
    GtkWidget *view = gtk_icon_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    gtk_icon_view_set_pixbuf_column(GTK_ICON_VIEW(view), 0);
    gtk_icon_view_set_text_column(GTK_ICON_VIEW(view), 1);
    gtk_icon_view_set_item_orientation(GTK_ICON_VIEW(view), GTK_ORIENTATION_VERTICAL);
    gtk_icon_view_set_item_width(GTK_ICON_VIEW(view), 56);
    gtk_icon_view_set_selection_mode(GTK_ICON_VIEW(view), GTK_SELECTION_SINGLE);
    gtk_icon_view_set_margin(GTK_ICON_VIEW(view), 2);
    gtk_icon_view_set_item_padding(GTK_ICON_VIEW(view), 2);
    gtk_icon_view_set_row_spacing(GTK_ICON_VIEW(view), 0);
    gtk_icon_view_set_column_spacing(GTK_ICON_VIEW(view), 2);
    Tag(view, handle);
    g_signal_connect(view, "selection-changed", G_CALLBACK(OnIconSelectionChanged), AsData(handle));
    ConnectFocus(view, handle);
    GtkWidget *scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // No horizontal scroll bar: items wrap into rows that fit the control's width, and only a list
    // taller than the control scrolls.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_widget_show(view);
    control.input = view;
    return scrolled;
}

// With SS_NOPREFIX the text is shown as it is; otherwise it goes through MnemonicLabel and is set
// with mnemonic parsing, so the label's access key raises mnemonic-activate.
void SetLabelText(GtkWidget *label, const ControlSnapshot &snapshot)
{
    std::string text = ProcessTextToUtf8(snapshot.text);
    if (snapshot.style & SS_NOPREFIX)
        gtk_label_set_text(GTK_LABEL(label), text.c_str());
    else
        gtk_label_set_text_with_mnemonic(GTK_LABEL(label), MnemonicLabel(text).c_str());
}

// Lists of different length are unequal; two null entries are equal, a null and a picture are not,
// and two pictures match when their sizes and pixel data compare equal.
bool SamePictures(const std::vector<std::shared_ptr<const Picture>> &a,
                  const std::vector<std::shared_ptr<const Picture>> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &left, const auto &right) {
        if (!left || !right) return !left && !right;
        return left->width == right->width && left->height == right->height && left->pixels == right->pixels;
    });
}

// The entries are rebuilt only on the first show or when the strings (for the lists also the
// pictures) differ from what was shown; the selection is applied on every call, and one below zero
// clears it.
void UpdateItems(ShownControl &control, const ControlSnapshot &snapshot, Kind kind)
{
    bool itemsChanged = !control.hasShown || control.shown.items != snapshot.items;
    if (kind == Kind::Combo) {
        GtkComboBoxText *combo = GTK_COMBO_BOX_TEXT(control.input);
        if (itemsChanged) {
            gtk_combo_box_text_remove_all(combo);
            for (const std::string &item : snapshot.items)
                gtk_combo_box_text_append_text(combo, ProcessTextToUtf8(item).c_str());
        }
        // The same active index is not set again; -1 leaves no item chosen.
        if (gtk_combo_box_get_active(GTK_COMBO_BOX(combo)) != snapshot.selected)
            gtk_combo_box_set_active(GTK_COMBO_BOX(combo), snapshot.selected);
        return;
    }
    const bool icons = kind == Kind::IconList;
    GtkTreeModel *model = icons ? gtk_icon_view_get_model(GTK_ICON_VIEW(control.input))
                                : gtk_tree_view_get_model(GTK_TREE_VIEW(control.input));
    GtkListStore *store = GTK_LIST_STORE(model);
    if (itemsChanged || !SamePictures(control.shown.itemPictures, snapshot.itemPictures)) {
        gtk_list_store_clear(store);
        for (size_t index = 0; index < snapshot.items.size(); ++index) {
            // Pictures may be fewer than items: the remaining rows get a null pixbuf and show only
            // text.
            const auto &picture = index < snapshot.itemPictures.size() ? snapshot.itemPictures[index] : nullptr;
            GdkPixbuf *pixbuf = picture ? PixbufOf(*picture) : nullptr;
            gtk_list_store_insert_with_values(store, nullptr, -1, 0, pixbuf, 1,
                                              ProcessTextToUtf8(snapshot.items[index]).c_str(), -1);
            // The store keeps its own reference to the pixbuf, so the one from PixbufOf is
            // dropped.
            if (pixbuf != nullptr) g_object_unref(pixbuf);
        }
    }
    if (icons) {
        GtkIconView *view = GTK_ICON_VIEW(control.input);
        if (snapshot.selected < 0) {
            gtk_icon_view_unselect_all(view);
        } else {
            GtkTreePath *path = gtk_tree_path_new_from_indices(snapshot.selected, -1);
            gtk_icon_view_select_path(view, path);
            gtk_tree_path_free(path);
        }
        return;
    }
    GtkTreeSelection *selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(control.input));
    if (snapshot.selected < 0) {
        gtk_tree_selection_unselect_all(selection);
    } else {
        GtkTreePath *path = gtk_tree_path_new_from_indices(snapshot.selected, -1);
        gtk_tree_selection_select_path(selection, path);
        gtk_tree_path_free(path);
    }
}

// A page of zero counts as one, and the upper bound is nMax plus the page, so with GTK's largest
// value being upper minus page the value can reach nMax. For nMin 0, nMax 100, nPage 10: lower 0,
// upper 110, page 10, values 0 to 100, step 1, page step 10.
void UpdateScrollBar(ShownControl &control, const ControlSnapshot &snapshot)
{
    const SCROLLINFO &info = snapshot.scroll;
    double page = std::max<double>(info.nPage, 1);
    GtkAdjustment *adjustment = gtk_range_get_adjustment(GTK_RANGE(control.input));
    gtk_adjustment_configure(adjustment, info.nPos, info.nMin, info.nMax + page, 1, page, page);
}

}  // namespace

bool ApplyingSnapshot() { return applyingDepth > 0; }
ApplyingScope::ApplyingScope() { ++applyingDepth; }
ApplyingScope::~ApplyingScope() { --applyingDepth; }

// A case-insensitive substring match, tested in order, so a face containing both "courier" and
// "roman" gets the mono family. "Courier New" and "Fixedsys" give Nimbus Mono PS, "Times New
// Roman" gives Nimbus Roman, and "MS Sans Serif" or any unknown face gives Nimbus Sans.
std::string FamilyForFace(const std::string &face)
{
    const std::string lower = mfpcommon::AsciiLowerCopy(face);
    if (lower.find("courier") != std::string::npos || lower.find("fixed") != std::string::npos) return "Nimbus Mono PS";
    if (lower.find("times") != std::string::npos || lower.find("roman") != std::string::npos) return "Nimbus Roman";
    // The sans-serif dialog faces: a face with the same metrics keeps texts within their controls.
    return "Nimbus Sans";
}

// Keeps one CSS provider per widget under "mfp-font", made on first use and released with the
// widget, and reloads its CSS on each call instead of adding providers. An empty face or a size of
// zero or less leaves the widget's font as it was.
void ApplyFont(GtkWidget *widget, const FontSnapshot &font)
{
    if (font.face.empty() || font.pointSize <= 0) return;
    auto *provider = static_cast<GtkCssProvider *>(g_object_get_data(G_OBJECT(widget), "mfp-font"));
    if (provider == nullptr) {
        provider = gtk_css_provider_new();
        g_object_set_data_full(G_OBJECT(widget), "mfp-font", provider, g_object_unref);
        // One level above the screen-wide compact style, which sits at
        // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION, so this font wins over it.
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    }
    // For face "Courier" at 8 points this gives * { font-family: "Nimbus Mono PS"; font-size: 8pt;
    // }. Load errors are ignored.
    std::string css =
        "* { font-family: \"" + FamilyForFace(font.face) + "\"; font-size: " + std::to_string(font.pointSize) + "pt; }";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

bool NeedsNewWidget(const ShownControl &control, const ControlSnapshot &snapshot)
{
    // control.shown is the last applied snapshot, so a control whose class or style turns it, say,
    // from a check box into a push button gets a new widget.
    return control.widget == nullptr || KindOf(control.shown) != KindOf(snapshot);
}

// Makes a widget without text, items or size; the caller destroys any old widget first, places
// this one and then calls UpdateControlWidget, which sets everything because hasShown is cleared
// here. control.input is reset so NewList and NewIconList can point it at their inner view.
void CreateControlWidget(ShownControl &control, const ControlSnapshot &snapshot)
{
    HWND handle = snapshot.handle;
    GtkWidget *widget = nullptr;
    control.input = nullptr;
    switch (KindOf(snapshot)) {
    case Kind::PushButton:
        widget = gtk_button_new_with_mnemonic("");
        // The default button is marked only when the widget is made; later updates do not revisit
        // the class.
        if ((snapshot.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            gtk_style_context_add_class(gtk_widget_get_style_context(widget), "suggested-action");
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButtonClicked), AsData(handle));
        break;
    case Kind::CheckBox:
        widget = gtk_check_button_new_with_mnemonic("");
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButtonClicked), AsData(handle));
        break;
    case Kind::RadioButton:
        // Each radio button has a group of its own with a hidden partner: GTK cannot otherwise show
        // a radio button unchecked once it was checked, and the window manager decides the checks.
        control.radioOff = gtk_radio_button_new(nullptr);
        // The partner is never put in a container, so its floating reference is taken here and
        // dropped in ReleaseControlExtras.
        g_object_ref_sink(control.radioOff);
        widget = gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(control.radioOff), "");
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButtonClicked), AsData(handle));
        break;
    case Kind::GroupBox:
        widget = gtk_frame_new("");
        gtk_widget_set_can_focus(widget, FALSE);
        break;
    case Kind::Edit:
        widget = NewEntry(handle, !(snapshot.style & ES_READONLY));
        g_signal_connect(widget, "button-release-event", G_CALLBACK(OnEditButtonRelease), AsData(handle));
        if (snapshot.style & ES_CENTER) gtk_entry_set_alignment(GTK_ENTRY(widget), 0.5f);
        // With both ES_CENTER and ES_RIGHT set, right alignment wins because it is set last.
        if (snapshot.style & ES_RIGHT) gtk_entry_set_alignment(GTK_ENTRY(widget), 1.0f);
        break;
    case Kind::DateTime:
        widget = NewEntry(handle, false);
        g_signal_connect(widget, "button-release-event", G_CALLBACK(OnEditButtonRelease), AsData(handle));
        break;
    case Kind::Label:
        widget = gtk_label_new(nullptr);
        // Wrapping is off only for SS_LEFTNOWORDWRAP and SS_SIMPLE; every other static type wraps.
        gtk_label_set_line_wrap(GTK_LABEL(widget), (snapshot.style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP &&
                                                       (snapshot.style & SS_TYPEMASK) != SS_SIMPLE);
        gtk_label_set_xalign(GTK_LABEL(widget), (snapshot.style & SS_TYPEMASK) == SS_CENTER  ? 0.5f
                                                : (snapshot.style & SS_TYPEMASK) == SS_RIGHT ? 1.0f
                                                                                             : 0.0f);
        gtk_label_set_justify(GTK_LABEL(widget), (snapshot.style & SS_TYPEMASK) == SS_CENTER  ? GTK_JUSTIFY_CENTER
                                                 : (snapshot.style & SS_TYPEMASK) == SS_RIGHT ? GTK_JUSTIFY_RIGHT
                                                                                              : GTK_JUSTIFY_LEFT);
        // Text starts at the top of the rectangle instead of being centred in its height.
        gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
        gtk_label_set_max_width_chars(GTK_LABEL(widget), 1);  // the control's width decides
        g_signal_connect(widget, "mnemonic-activate", G_CALLBACK(OnLabelMnemonic), AsData(handle));
        break;
    case Kind::Picture: widget = gtk_image_new(); break;
    case Kind::Combo: {
        widget = gtk_combo_box_text_new();
        // A long item is cut with an ellipsis inside the box, which keeps the box and its arrow
        // within the control's rectangle.
        GList *cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget));
        for (GList *cell = cells; cell != nullptr; cell = cell->next)
            if (GTK_IS_CELL_RENDERER_TEXT(cell->data))
                g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
        // Frees the list itself; the renderers in it belong to the combo box.
        g_list_free(cells);
        g_signal_connect(widget, "changed", G_CALLBACK(OnComboChanged), AsData(handle));
        break;
    }
    case Kind::ScrollBar:
        widget = gtk_scrollbar_new((snapshot.style & SBS_VERT) ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL,
                                   nullptr);
        // GTK creates the adjustment here; UpdateScrollBar configures it on every update.
        g_signal_connect(widget, "change-value", G_CALLBACK(OnScrollChangeValue), AsData(handle));
        break;
    case Kind::List: widget = NewList(control, handle); break;
    case Kind::IconList: widget = NewIconList(control, handle); break;
    }
    // List widgets keep their inner view as input; all others take input themselves. Focus is
    // hooked on the inner view, or on the widget only if it can take focus, which leaves group
    // boxes and other unfocusable widgets out.
    if (control.input == nullptr) control.input = widget;
    Tag(widget, handle);
    if (control.input != widget)
        ConnectFocus(control.input, handle);
    else if (gtk_widget_get_can_focus(widget))
        ConnectFocus(widget, handle);
    control.widget = widget;
    control.hasShown = false;
}

void UpdateControlWidget(ShownControl &control, const ControlSnapshot &snapshot, const FontSnapshot &dialogFont)
{
    // Every setter below runs inside this scope, so the signals they raise are not taken as user
    // actions.
    ApplyingScope applying;
    GtkWidget *widget = control.widget;
    Kind kind = KindOf(snapshot);
    bool textChanged = !control.hasShown || control.shown.text != snapshot.text;
    switch (kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
        if (textChanged)
            gtk_button_set_label(GTK_BUTTON(widget), MnemonicLabel(ProcessTextToUtf8(snapshot.text)).c_str());
        if (kind == Kind::CheckBox) {
            // BST_INDETERMINATE shows the mixed state with the box inactive; only BST_CHECKED
            // makes it active.
            gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(widget), snapshot.check == BST_INDETERMINATE);
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), snapshot.check == BST_CHECKED);
        } else if (kind == Kind::RadioButton) {
            // Activating one member of the two-button group deactivates the other, so the visible
            // button ends checked exactly when the snapshot says BST_CHECKED.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(snapshot.check == BST_CHECKED ? widget : control.radioOff),
                                         TRUE);
        }
        break;
    case Kind::GroupBox:
        if (textChanged) {
            std::string label = WithoutMnemonic(ProcessTextToUtf8(snapshot.text));
            // A label that is empty once the mnemonic is removed is passed as null, leaving the
            // frame with no label widget.
            gtk_frame_set_label(GTK_FRAME(widget), label.empty() ? nullptr : label.c_str());
        }
        break;
    case Kind::Edit:
    case Kind::DateTime: {
        // The password style hides the characters; a date-time entry always shows them.
        gtk_entry_set_visibility(GTK_ENTRY(widget), !(snapshot.style & ES_PASSWORD) || kind == Kind::DateTime);
        gtk_editable_set_editable(GTK_EDITABLE(widget), kind == Kind::Edit && !(snapshot.style & ES_READONLY));
        std::string text = ProcessTextToUtf8(snapshot.text);
        // Compared with what the entry holds now, which may include the user's typing, not with
        // the previous snapshot, so the entry is reset only when the window manager's text
        // differs.
        if (text != gtk_entry_get_text(GTK_ENTRY(widget))) gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
        // The selection range is pushed only while the entry has focus.
        if (gtk_widget_has_focus(widget))
            gtk_editable_select_region(GTK_EDITABLE(widget), snapshot.selectionStart, snapshot.selectionEnd);
        break;
    }
    case Kind::Label:
        if (textChanged) SetLabelText(widget, snapshot);
        break;
    case Kind::Picture:
        // A themed icon name takes precedence over pixel data; an unchanged name is not set again.
        if (!snapshot.themedIcon.empty()) {
            if (control.hasShown && control.shown.themedIcon == snapshot.themedIcon) break;
            gtk_image_set_from_icon_name(GTK_IMAGE(widget), snapshot.themedIcon.c_str(), GTK_ICON_SIZE_DIALOG);
            // Sized to the shorter side of the rectangle: a 32 by 40 control shows a 32-pixel
            // icon.
            gtk_image_set_pixel_size(GTK_IMAGE(widget), std::min(snapshot.rect.right - snapshot.rect.left,
                                                                 snapshot.rect.bottom - snapshot.rect.top));
        } else if (!control.hasShown || control.shown.picture != snapshot.picture) {
            // A null picture clears the image.
            GdkPixbuf *pixbuf = snapshot.picture ? PixbufOf(*snapshot.picture) : nullptr;
            gtk_image_set_from_pixbuf(GTK_IMAGE(widget), pixbuf);
            if (pixbuf != nullptr) g_object_unref(pixbuf);
        }
        break;
    case Kind::Combo:
    case Kind::List:
    case Kind::IconList: UpdateItems(control, snapshot, kind); break;
    case Kind::ScrollBar: UpdateScrollBar(control, snapshot); break;
    }
    // Changes queue a new layout: only what differs is set again.
    const FontSnapshot &font = snapshot.font.face.empty() ? dialogFont : snapshot.font;
    // The last applied font is kept as a heap copy on the widget, freed by the destroy notify when
    // replaced or when the widget goes, so an unchanged font is not reapplied.
    auto *shownFont = static_cast<FontSnapshot *>(g_object_get_data(G_OBJECT(widget), "mfp-font-shown"));
    if (shownFont == nullptr || *shownFont != font) {
        ApplyFont(widget, font);
        g_object_set_data_full(G_OBJECT(widget), "mfp-font-shown", new FontSnapshot(font),
                               [](gpointer data) { delete static_cast<FontSnapshot *>(data); });
    }
    // A scroll bar with nothing to scroll shows no thumb, as on Windows.
    const bool nothingToScroll =
        kind == Kind::ScrollBar &&
        snapshot.scroll.nMax - snapshot.scroll.nMin < static_cast<int>(std::max<UINT>(snapshot.scroll.nPage, 1));
    // With nMin 0, nMax 5 and nPage 10 the range of 5 is below the page, so the bar is made
    // insensitive and the compact style draws its disabled slider transparent; since a page of
    // zero counts as one, nMin equal to nMax disables it too.
    gtk_widget_set_sensitive(widget, !(snapshot.style & WS_DISABLED) && !nothingToScroll);
    int width = snapshot.rect.right - snapshot.rect.left, height = snapshot.rect.bottom - snapshot.rect.top;
    // A combo box's template height includes its drop-down list; the closed box is one line.
    gtk_widget_set_size_request(widget, std::max(width, 1), kind == Kind::Combo ? -1 : std::max(height, 1));
    gtk_widget_set_visible(widget, (snapshot.style & WS_VISIBLE) != 0);
    // The next update compares against this; hasShown marks control.shown as holding real data.
    control.shown = snapshot;
    control.hasShown = true;
}

// Destroying the widget also takes it out of its GtkFixed; the reset that follows makes
// NeedsNewWidget return true for this control. A control with no widget yet is only reset.
void DestroyControlWidget(ShownControl &control)
{
    if (control.widget != nullptr) gtk_widget_destroy(control.widget);
    ReleaseControlExtras(control);
}

void ReleaseControlExtras(ShownControl &control)
{
    if (control.radioOff != nullptr) g_object_unref(control.radioOff);
    // Resets every field, including widget and input, so no pointer to a destroyed widget remains.
    control = ShownControl{};
}

}  // namespace mfpwin::user
