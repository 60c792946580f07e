/*
 * Turns GTK signals on the widgets that show a window's controls into automation calls on those
 * controls. Each handler reads what it needs from the widget on the GTK thread, copies those
 * values into a closure and hands it to ReportUserAction, which runs it through RunOnWindowThread
 * and then tells the front end that the top-level window changed. Keys go first to handling for
 * the whole window (Enter, Escape, Tab), then to the focused control, which is found through
 * "mfp-hwnd" data on the focused widget or one of its ancestors. The selection, click and focus
 * handlers return early while ApplyingSnapshot() is true, so their signals are not reported as
 * user actions.
 */
#include "user/gtk/user_input.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "mfpwin/automation.h"
#include "user/front_end.h"
#include "user/gtk/gtk_controls.h"
#include "user/gtk/gtk_text.h"
#include "user/gtk/window_snapshot.h"
#include "user/message_queue.h"
#include "common/ascii_case.h"

namespace mfpwin::user {
namespace {

HWND AsWindow(gpointer data) { return static_cast<HWND>(data); }

bool IsEditControl(HWND window)
{
    char name[32];
    return window != nullptr && GetClassNameA(window, name, sizeof name) > 0 &&
           mfpcommon::EqualsAsciiNoCase(name, "Edit");
}

bool IsDateTimePicker(HWND window)
{
    char name[32];
    return window != nullptr && GetClassNameA(window, name, sizeof name) > 0 &&
           mfpcommon::EqualsAsciiNoCase(name, DATETIMEPICK_CLASSA);
}

// Pairs a GDK key value with the virtual-key code that is sent to the control for it.
struct ControlKey {
    guint keyval;
    UINT virtualKey;
};

// Presses the key in the control when it is one of keys; false when it is none of them.
bool PassKey(HWND control, const GdkEventKey *event, std::initializer_list<ControlKey> keys)
{
    for (const ControlKey &key : keys)
        if (event->keyval == key.keyval) {
            const UINT virtualKey = key.virtualKey;
            // The virtual key is copied out before capture because the initializer_list is gone
            // once PassKey returns, while the closure runs later.
            ReportUserAction(control, [control, virtualKey] { MfpAutomationKey(control, virtualKey); });
            return true;
        }
    return false;
}

// The keys a date-and-time picker takes: Left, Right, Home and End choose a picture of its
// text, Up and Down step it.
bool KeyIntoDateTimePicker(HWND picker, const GdkEventKey *event)
{
    return PassKey(picker, event,
                   {{GDK_KEY_Up, VK_UP},
                    {GDK_KEY_Down, VK_DOWN},
                    {GDK_KEY_Left, VK_LEFT},
                    {GDK_KEY_Right, VK_RIGHT},
                    {GDK_KEY_Home, VK_HOME},
                    {GDK_KEY_End, VK_END}});
}

// The window manager's control shown by the GTK widget that has the keyboard focus.
HWND FocusedControl(GtkWidget *toplevel)
{
    // Walks from the focused widget up through its parents, since the focus may rest on an inner
    // widget; the first widget carrying "mfp-hwnd" data names the control.
    for (GtkWidget *widget = gtk_window_get_focus(GTK_WINDOW(toplevel)); widget != nullptr;
         widget = gtk_widget_get_parent(widget))
        if (gpointer handle = g_object_get_data(G_OBJECT(widget), "mfp-hwnd")) return AsWindow(handle);
    return nullptr;
}

void MoveFocus(HWND dialog, bool backwards)
{
    // Uses the window manager's focus and tab order, not GTK's; when no next item is found, the
    // focus stays where it is.
    HWND next = GetNextDlgTabItem(dialog, GetFocus(), backwards ? TRUE : FALSE);
    if (next != nullptr) MfpAutomationFocus(next);
}

// Keys typed into an edit: characters become WM_CHAR, editing keys the control's own key handling.
bool TypeIntoEdit(HWND edit, const GdkEventKey *event)
{
    if (PassKey(edit, event,
                {{GDK_KEY_BackSpace, VK_BACK},
                 {GDK_KEY_Delete, VK_DELETE},
                 {GDK_KEY_Home, VK_HOME},
                 {GDK_KEY_End, VK_END},
                 {GDK_KEY_Left, VK_LEFT},
                 {GDK_KEY_Right, VK_RIGHT}}))
        return true;
    // Control and Alt combinations are not text; FALSE lets GTK go on handling them.
    if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return false;
    gunichar character = gdk_keyval_to_unicode(event->keyval);
    // Keys with no character, such as Shift or the function keys, give 0 and are not typed.
    if (character == 0 || g_unichar_iscntrl(character)) return false;
    // g_unichar_to_utf8 writes at most six bytes and no terminator, so the zeroed eight-byte
    // buffer ends the string.
    char utf8[8] = {};
    g_unichar_to_utf8(character, utf8);
    std::string typed = Utf8ToProcessText(utf8);
    // When the character has no form in the code page, the key is still consumed, so GTK goes no
    // further with it.
    if (typed.empty()) return true;
    ReportUserAction(edit, [edit, typed] { MfpAutomationType(edit, typed.c_str()); });
    return true;
}

void PasteIntoEdit(HWND edit)
{
    // The clipboard is read asynchronously; the callback gets the edit through the user data, and
    // a null text when the clipboard holds no text.
    gtk_clipboard_request_text(
        gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
        [](GtkClipboard *, const gchar *text, gpointer data) {
            if (text == nullptr) return;
            HWND target = AsWindow(data);
            std::string pasted = Utf8ToProcessText(text);
            ReportUserAction(target, [target, pasted] { MfpAutomationPaste(target, pasted.c_str()); });
        },
        edit);
}

// Maps a GTK scroll type to a scroll-bar code, or -1 when there is none, which the caller drops.
// Example: GTK_SCROLL_PAGE_LEFT gives SB_PAGEUP.
int ScrollCode(GtkScrollType scroll)
{
    switch (scroll) {
    case GTK_SCROLL_STEP_BACKWARD:
    case GTK_SCROLL_STEP_UP:
    case GTK_SCROLL_STEP_LEFT: return SB_LINEUP;
    case GTK_SCROLL_STEP_FORWARD:
    case GTK_SCROLL_STEP_DOWN:
    case GTK_SCROLL_STEP_RIGHT: return SB_LINEDOWN;
    case GTK_SCROLL_PAGE_BACKWARD:
    case GTK_SCROLL_PAGE_UP:
    case GTK_SCROLL_PAGE_LEFT: return SB_PAGEUP;
    case GTK_SCROLL_PAGE_FORWARD:
    case GTK_SCROLL_PAGE_DOWN:
    case GTK_SCROLL_PAGE_RIGHT: return SB_PAGEDOWN;
    case GTK_SCROLL_JUMP: return SB_THUMBPOSITION;
    default: return -1;
    }
}

}  // namespace

void ReportUserAction(HWND window, std::function<void()> action)
{
    RunOnWindowThread(window, [window, action = std::move(action)] {
        action();
        // The action may have changed any control of the window (and ended it): show the result.
        if (HWND topLevel = TopLevelWindowOf(window)) CurrentFrontEnd().WindowChanged(topLevel);
    });
}

gboolean OnWindowKeyPress(GtkWidget *widget, GdkEventKey *event, gpointer dialog)
{
    HWND window = AsWindow(dialog);
    switch (event->keyval) {
    case GDK_KEY_Return:
    // Enter and Escape go to the window as a whole, whichever control has the focus; TRUE ends
    // GTK's handling of the key.
    case GDK_KEY_KP_Enter: ReportUserAction(window, [window] { MfpAutomationPressEnter(window); }); return TRUE;
    case GDK_KEY_Escape: ReportUserAction(window, [window] { MfpAutomationPressEscape(window); }); return TRUE;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: {
        // Backward tabbing can arrive either as ISO_Left_Tab or as Tab with Shift held; both count
        // as backwards.
        bool backwards = event->keyval == GDK_KEY_ISO_Left_Tab || (event->state & GDK_SHIFT_MASK);
        ReportUserAction(window, [window, backwards] { MoveFocus(window, backwards); });
        return TRUE;
    }
    default: break;
    }
    HWND focused = FocusedControl(widget);
    // A picker takes only its arrow, Home and End keys; any other key returns FALSE and goes on to
    // GTK.
    if (IsDateTimePicker(focused)) return KeyIntoDateTimePicker(focused, event) ? TRUE : FALSE;
    if (!IsEditControl(focused)) return FALSE;
    // Both letter cases are accepted because Shift changes the key value of V.
    if ((event->state & GDK_CONTROL_MASK) && (event->keyval == GDK_KEY_v || event->keyval == GDK_KEY_V)) {
        PasteIntoEdit(focused);
        return TRUE;
    }
    return TypeIntoEdit(focused, event) ? TRUE : FALSE;
}

gboolean OnWindowDelete(GtkWidget *, GdkEvent *, gpointer dialog)
{
    // Closing the window is Escape: a box without Cancel stays open.
    HWND window = AsWindow(dialog);
    ReportUserAction(window, [window] { MfpAutomationPressEscape(window); });
    return TRUE;
}

void OnButtonClicked(GtkButton *, gpointer control)
{
    if (ApplyingSnapshot()) return;
    HWND button = AsWindow(control);
    ReportUserAction(button, [button] { MfpAutomationClick(button); });
}

gboolean OnEditButtonRelease(GtkWidget *entry, GdkEvent *, gpointer control)
{
    // Where the person clicked or dragged becomes the edit's selection, so typing goes there (in a
    // date-and-time picker: the picture clicked is the one the arrows change).
    HWND edit = AsWindow(control);
    int start = 0, end = 0;
    // With no selection, both ends are the cursor position, which gives an empty selection.
    // Example: a click after the third character gives 3 and 3.
    if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end))
        start = end = gtk_editable_get_position(GTK_EDITABLE(entry));
    ReportUserAction(edit, [edit, start, end] {
        // The edit has to hold the window manager's focus before its selection is set; if focusing
        // fails, the click is dropped.
        if (GetFocus() != edit && !MfpAutomationFocus(edit)) return;
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    });
    // FALSE lets GTK finish its own handling of the release.
    return FALSE;
}

gboolean OnLabelMnemonic(GtkWidget *, gboolean, gpointer control)
{
    // A label's mnemonic moves the focus to the control that follows the label in tab order (the
    // field it names), as a dialog does with Alt and the underlined letter.
    HWND label = AsWindow(control);
    ReportUserAction(label, [label] {
        HWND dialog = GetParent(label);
        // A label with no parent, or with no tab item after it, moves nothing.
        HWND next = dialog != nullptr ? GetNextDlgTabItem(dialog, label, FALSE) : nullptr;
        if (next != nullptr) MfpAutomationFocus(next);
    });
    return TRUE;
}

gboolean OnControlFocusIn(GtkWidget *, GdkEvent *, gpointer control)
{
    if (ApplyingSnapshot()) return FALSE;
    HWND window = AsWindow(control);
    ReportUserAction(window, [window] {
        // When the window manager's focus is already on this control, it is not focused again.
        if (GetFocus() != window) MfpAutomationFocus(window);
    });
    return FALSE;
}

void OnComboChanged(GtkComboBox *combo, gpointer control)
{
    if (ApplyingSnapshot()) return;
    HWND window = AsWindow(control);
    int index = gtk_combo_box_get_active(combo);
    // An index of -1 means no active item and is not reported.
    if (index >= 0) ReportUserAction(window, [window, index] { MfpAutomationSelect(window, index); });
}

void OnListSelectionChanged(GtkTreeSelection *selection, gpointer control)
{
    if (ApplyingSnapshot()) return;
    HWND window = AsWindow(control);
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    int index = -1;
    // Only the first selected row is read, as the first index of its path; with nothing selected,
    // -1 is reported.
    if (gtk_tree_selection_get_selected(selection, &model, &iter)) {
        GtkTreePath *path = gtk_tree_model_get_path(model, &iter);
        index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
    }
    ReportUserAction(window, [window, index] { MfpAutomationSelect(window, index); });
}

void OnIconSelectionChanged(GtkIconView *view, gpointer control)
{
    if (ApplyingSnapshot()) return;
    HWND window = AsWindow(control);
    int index = -1;
    GList *selected = gtk_icon_view_get_selected_items(view);
    // Only the first path in the list is used; the list and every path in it are freed afterwards.
    if (selected != nullptr) index = gtk_tree_path_get_indices(static_cast<GtkTreePath *>(selected->data))[0];
    g_list_free_full(selected, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    ReportUserAction(window, [window, index] { MfpAutomationSelect(window, index); });
}

gboolean OnScrollChangeValue(GtkRange *, GtkScrollType scroll, gdouble value, gpointer control)
{
    HWND window = AsWindow(control);
    int code = ScrollCode(scroll);
    // The proposed value is rounded to the nearest whole position, halves away from zero: 4.5
    // gives 5.
    int position = static_cast<int>(std::lround(value));
    // Scroll types without a code are dropped, yet TRUE is still returned, so the widget never
    // moves by itself.
    if (code >= 0) ReportUserAction(window, [window, code, position] { MfpAutomationScroll(window, code, position); });
    return TRUE;  // the control does not move itself; the window manager's position is shown
}

}  // namespace mfpwin::user
