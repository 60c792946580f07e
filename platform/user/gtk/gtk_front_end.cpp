// The GTK front end. Window-manager threads take snapshots of their shown windows and hand them to
// the GTK thread, which makes the widgets match. A person's actions come back as messages run on
// the window's own thread (user_input.cpp), so the window manager stays the only record.
#include <gtk/gtk.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "user/front_end.h"
#include "user/gtk/client_area.h"
#include "user/gtk/gtk_controls.h"
#include "user/gtk/gtk_text.h"
#include "user/gtk/gtk_thread.h"
#include "user/gtk/user_input.h"
#include "user/gtk/window_snapshot.h"
#include "user/message_queue.h"
#include "user/thread_id.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

// Upper limit for every wait on the GTK thread here: screen geometry, the draw after ShowNow, and
// the queries about shown windows.
constexpr int kWaitForScreenMs = 5000;

// Set once the GTK thread has drawn a window after a given snapshot.
struct DrawWaiter {
    std::mutex mutex;
    std::condition_variable done;
    // Set under the mutex and checked by the waiter's predicate, so a Finish that runs before the
    // wait begins is not lost.
    bool finished = false;
    void Finish()
    {
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
};

// GTK thread only.
struct ShownWindow {
    GtkWidget *window = nullptr;
    // header is the title bar; fixed is the client area holding the control widgets, which are
    // keyed by control handle.
    GtkWidget *header = nullptr;
    GtkWidget *fixed = nullptr;
    std::map<HWND, ShownControl> controls;
    // Waiters from ShowNow, released by the next draw or when the window is removed.
    std::vector<std::shared_ptr<DrawWaiter>> drawWaiters;
    RECT rect{};
    bool drawn = false;    // drawn at least once: a person can see it
    bool current = false;  // drawn since the last snapshot was applied
    std::string title;
    FontSnapshot font;
};

std::map<HWND, ShownWindow> &ShownWindows()
{
    // Allocated once and never deleted, so no destructor for the map runs at exit. Keyed by
    // top-level handle.
    static auto *windows = new std::map<HWND, ShownWindow>;
    return *windows;
}

// Shrinks the theme's minimum sizes, paddings, shadows and rounded corners for widgets inside
// windows of class mfp-dialog, so controls fit the rectangles the window manager gives them. The
// disabled-slider rule hides the thumb of scroll bars made insensitive for having nothing to
// scroll.
const char *const kCompactStyle = R"(
window.mfp-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }
window.mfp-dialog.solid-csd, window.mfp-dialog.csd { padding: 0; margin: 0; border: 1px solid #8c8a85; box-shadow: none; border-radius: 0; }
window.mfp-dialog decoration { box-shadow: none; margin: 0; border-radius: 0; }
window.mfp-dialog headerbar button { padding: 0; margin: 0; min-height: 16px; min-width: 16px; }
window.mfp-dialog headerbar button.titlebutton { padding: 1px; }
window.mfp-dialog entry { min-height: 0; padding: 0 4px; }
window.mfp-dialog checkbutton, window.mfp-dialog radiobutton { min-height: 0; padding: 0; }
window.mfp-dialog check, window.mfp-dialog radio { min-width: 13px; min-height: 13px; margin: 0 4px 0 0; }
window.mfp-dialog combobox button { min-height: 0; padding: 0 4px; }
window.mfp-dialog combobox arrow { min-width: 12px; min-height: 12px; }
window.mfp-dialog scrollbar slider { min-width: 10px; min-height: 10px; }
window.mfp-dialog scrollbar button { min-width: 10px; min-height: 10px; padding: 0; }
window.mfp-dialog scrollbar { -GtkScrollbar-has-backward-stepper: true; -GtkScrollbar-has-forward-stepper: true; }
window.mfp-dialog scrollbar:disabled slider { background-color: transparent; border-color: transparent; }
window.mfp-dialog headerbar { min-height: 0; padding: 0 4px; margin: 0; border-radius: 0; }
window.mfp-dialog headerbar .title { margin: 0; padding: 0; }
window.mfp-dialog headerbar .title { font-weight: bold; }
window.mfp-dialog frame > border { border-radius: 0; }
)";

void InstallCompactStyle()
{
    GtkCssProvider *provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kCompactStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so dropping this one leaves it
    // installed.
    g_object_unref(provider);
    // With animations off, state changes such as a check appearing are drawn in their final state
    // at once.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
}

// Connected after the default handler, so it runs once the window has been drawn. Marks the window
// drawn and up to date and releases every ShowNow waiter; FALSE lets the signal continue.
gboolean OnWindowDrawn(GtkWidget *, cairo_t *, gpointer handle)
{
    auto found = ShownWindows().find(static_cast<HWND>(handle));
    if (found != ShownWindows().end()) {
        found->second.drawn = true;
        found->second.current = true;
        for (auto &waiter : found->second.drawWaiters) waiter->Finish();
        found->second.drawWaiters.clear();
    }
    return FALSE;
}

void RemoveShownWindow(HWND handle)
{
    auto found = ShownWindows().find(handle);
    if (found == ShownWindows().end()) return;
    ShownWindow &shown = found->second;
    // Waiters are released first, so a thread in ShowNow returns instead of waiting out its
    // timeout.
    for (auto &waiter : shown.drawWaiters) waiter->Finish();
    // The window takes its controls' widgets with it; only what it does not hold is released.
    gtk_widget_destroy(shown.window);
    for (auto &[control, widget] : shown.controls) ReleaseControlExtras(widget);
    ShownWindows().erase(found);
}

ShownWindow &CreateShownWindow(HWND handle)
{
    // operator[] adds the entry. The window carries the handle under "mfp-hwnd", read back by
    // WindowOf, and the class the compact style selects; its size follows the client area, and it
    // is first shown by gtk_window_present once ApplySnapshot has filled it.
    ShownWindow &shown = ShownWindows()[handle];
    shown.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gpointer data = static_cast<gpointer>(handle);
    g_object_set_data(G_OBJECT(shown.window), "mfp-hwnd", data);
    gtk_style_context_add_class(gtk_widget_get_style_context(shown.window), "mfp-dialog");
    gtk_window_set_resizable(GTK_WINDOW(shown.window), FALSE);
    shown.header = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(shown.header), TRUE);
    gtk_window_set_titlebar(GTK_WINDOW(shown.window), shown.header);
    shown.fixed = ClientAreaNew();
    gtk_container_add(GTK_CONTAINER(shown.window), shown.fixed);
    g_signal_connect(shown.window, "key-press-event", G_CALLBACK(OnWindowKeyPress), data);
    g_signal_connect(shown.window, "delete-event", G_CALLBACK(OnWindowDelete), data);
    g_signal_connect_after(shown.window, "draw", G_CALLBACK(OnWindowDrawn), data);
    gtk_widget_show(shown.header);
    gtk_widget_show(shown.fixed);
    return shown;
}

// The window manager's rectangle is the window's client area; the title bar and the frame are
// drawn around it. The frame is placed with its centre on the rectangle's, so that a window
// centred on the screen or on its owner is seen centred; it is kept on the screen.
void PlaceFrame(ShownWindow &shown)
{
    GtkRequisition frame;
    gtk_widget_get_preferred_size(shown.window, nullptr, &frame);
    const RECT &rect = shown.rect;
    // GTK places a window by its content and draws the frame's border, which it counts as the
    // window's shadow, outside that place: on each side half of what the frame adds to the width.
    const int border = frame.width - (rect.right - rect.left);
    // Rect 100,100 to 500,300 (400 by 200) with a preferred frame of 410 by 240 gives border 10, x
    // = (600 - 400) / 2 = 100 and y = (400 - 230) / 2 = 85, so the title bar sits above the
    // rectangle. Negative positions become zero.
    const int x = (rect.left + rect.right - (frame.width - border)) / 2;
    const int y = (rect.top + rect.bottom - (frame.height - border)) / 2;
    gtk_window_move(GTK_WINDOW(shown.window), std::max(x, 0), std::max(y, 0));
}

void UpdateControls(ShownWindow &shown, const WindowSnapshot &snapshot)
{
    // Every handle in the snapshot is recorded, so the loop below destroys exactly the controls
    // that have gone.
    std::set<HWND> present;
    for (const ControlSnapshot &control : snapshot.controls) {
        present.insert(control.handle);
        // A new handle gets an empty entry, which NeedsNewWidget turns into a new widget placed at
        // the rectangle's corner.
        ShownControl &widget = shown.controls[control.handle];
        if (NeedsNewWidget(widget, control)) {
            DestroyControlWidget(widget);
            CreateControlWidget(widget, control);
            gtk_fixed_put(GTK_FIXED(shown.fixed), widget.widget, control.rect.left, control.rect.top);
        } else if (widget.shown.rect.left != control.rect.left || widget.shown.rect.top != control.rect.top) {
            gtk_fixed_move(GTK_FIXED(shown.fixed), widget.widget, control.rect.left, control.rect.top);
        }
        UpdateControlWidget(widget, control, snapshot.font);
    }
    for (auto it = shown.controls.begin(); it != shown.controls.end();) {
        if (present.count(it->first) != 0) {
            ++it;
            continue;
        }
        DestroyControlWidget(it->second);
        it = shown.controls.erase(it);
    }
}

void ApplySnapshot(const WindowSnapshot &snapshot)
{
    // A hidden window is removed outright; shown again later it becomes a new GTK window.
    if (!(snapshot.style & WS_VISIBLE)) {
        RemoveShownWindow(snapshot.handle);
        return;
    }
    ApplyingScope applying;
    bool created = ShownWindows().count(snapshot.handle) == 0;
    ShownWindow &shown = created ? CreateShownWindow(snapshot.handle) : ShownWindows()[snapshot.handle];
    GtkWindow *window = GTK_WINDOW(shown.window);
    std::string title = ProcessTextToUtf8(snapshot.title);
    if (created || title != shown.title) {
        gtk_window_set_title(window, title.c_str());
        gtk_header_bar_set_title(GTK_HEADER_BAR(shown.header), title.c_str());
        shown.title = title;
    }
    if (created || snapshot.font != shown.font) {
        ApplyFont(shown.window, snapshot.font);
        shown.font = snapshot.font;
    }
    auto owner = ShownWindows().find(snapshot.owner);
    // An owner that is not shown leaves the window with no transient parent.
    gtk_window_set_transient_for(window, owner != ShownWindows().end() ? GTK_WINDOW(owner->second.window) : nullptr);
    gtk_window_set_modal(window, snapshot.modal);
    gtk_window_set_keep_above(window, (snapshot.exStyle & WS_EX_TOPMOST) != 0);
    ClientAreaSetSize(shown.fixed, snapshot.rect.right - snapshot.rect.left, snapshot.rect.bottom - snapshot.rect.top);
    // Compared with shown.rect before it is overwritten: only a first show or a changed rectangle
    // places the frame again.
    const bool moved = created || shown.rect.left != snapshot.rect.left || shown.rect.top != snapshot.rect.top ||
                       shown.rect.right != snapshot.rect.right || shown.rect.bottom != snapshot.rect.bottom;
    shown.rect = snapshot.rect;
    // Stays false until OnWindowDrawn sees the next draw, so CaptureOnGtkThread refuses a picture
    // of the half-updated window.
    shown.current = false;
    UpdateControls(shown, snapshot);
    // PlaceFrame measures the window's preferred size, which follows the client size set above.
    if (moved) PlaceFrame(shown);
    auto focus = shown.controls.find(snapshot.focus);
    // Focus moves only to a focusable input that lacks it, so an unchanged focus raises no new
    // focus-in-event.
    if (focus != shown.controls.end() && gtk_widget_get_can_focus(focus->second.input) &&
        !gtk_widget_has_focus(focus->second.input))
        gtk_window_set_focus(window, focus->second.input);
    // Presenting only on creation keeps later changes from raising the window again.
    if (created) gtk_window_present(window);
}

// One slot per top-level window, filled by window threads and emptied by the GTK thread under the
// mutex. Put replaces any snapshot not yet taken, so a burst of changes leaves only the latest,
// and the tasks posted for earlier ones find nothing to take.
class PendingSnapshots {
public:
    void Put(WindowSnapshot snapshot)
    {
        std::lock_guard lock(mutex_);
        HWND handle = snapshot.handle;
        pending_[handle] = std::move(snapshot);
    }
    bool Take(HWND handle, WindowSnapshot &snapshot)
    {
        std::lock_guard lock(mutex_);
        auto found = pending_.find(handle);
        if (found == pending_.end()) return false;
        snapshot = std::move(found->second);
        pending_.erase(found);
        return true;
    }
    void Forget(HWND handle)
    {
        std::lock_guard lock(mutex_);
        // A task still queued for a destroyed window then finds nothing to apply.
        pending_.erase(handle);
    }

private:
    std::mutex mutex_;
    std::map<HWND, WindowSnapshot> pending_;
};

// Applies the latest snapshot of the window, if one is waiting (several changes close together
// are shown once).
void ApplyPending(PendingSnapshots &pending, HWND handle)
{
    WindowSnapshot snapshot;
    if (pending.Take(handle, snapshot)) ApplySnapshot(snapshot);
}

bool OwnedByCaller(HWND window)
{
    // A handle with no record gives false; thread and destroying flag are read under the window
    // table's lock.
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) return false;
    std::lock_guard lock(WindowTableMutex());
    return record->threadId == CurrentThreadId() && !record->destroying;
}

// What a widget shows as text, as a person reads it.
std::string TextOfWidget(GtkWidget *widget)
{
    const char *text = nullptr;
    if (GTK_IS_COMBO_BOX_TEXT(widget)) {
        // The active text is a copy that must be freed; no active item gives an empty string.
        gchar *active = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(widget));
        std::string shown = active != nullptr ? active : "";
        g_free(active);
        return shown;
    }
    if (GTK_IS_ENTRY(widget))
        text = gtk_entry_get_text(GTK_ENTRY(widget));
    else if (GTK_IS_LABEL(widget))
        text = gtk_label_get_text(GTK_LABEL(widget));
    else if (GTK_IS_FRAME(widget))
        text = gtk_frame_get_label(GTK_FRAME(widget));
    else if (GTK_IS_BIN(widget) && GTK_IS_LABEL(gtk_bin_get_child(GTK_BIN(widget))))
        text = gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(widget))));
    // Buttons and check or radio buttons hold a label as their single child, read without mnemonic
    // underscores; lists, images and scroll bars give an empty string.
    return text != nullptr ? text : "";
}

class GtkScreen : public FrontEnd {
public:
    GtkScreen()
    {
        RunGtkTaskAndWait(
            [this] {
                InstallCompactStyle();
                // Falls back to the first monitor when none is primary. With no monitor, or if the
                // wait times out, screen_ stays 1024 by 768 at the origin.
                GdkMonitor *monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
                if (monitor == nullptr) monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
                GdkRectangle area{0, 0, 1024, 768};
                if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &area);
                screen_ = RECT{area.x, area.y, area.x + area.width, area.y + area.height};
            },
            kWaitForScreenMs);
    }

    const char *Name() const override { return "gtk"; }
    void WindowCreated(HWND window) override { WindowChanged(window); }

    void WindowChanged(HWND window) override
    {
        // Windows are shown per top-level window, so a change to any control publishes its whole
        // top-level window again.
        HWND topLevel = TopLevelWindowOf(window);
        if (topLevel == nullptr) return;
        if (!OwnedByCaller(topLevel)) {
            // Only the owner may read its controls: it takes the snapshot when it handles this.
            RunOnWindowThread(topLevel, [this, topLevel] { Publish(topLevel); });
            return;
        }
        Publish(topLevel);
    }

    void WindowDestroyed(HWND window) override
    {
        if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
            // The control is still listed while it is destroyed: show its window once it is gone.
            if (HWND topLevel = TopLevelWindowOf(GetParent(window)))
                RunOnWindowThread(topLevel, [this, topLevel] { Publish(topLevel); });
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // A window that was never published has nothing on the GTK thread to remove.
            if (published_.erase(window) == 0) return;
        }
        // Dropped before removal is posted, so an ApplyPending already queued for this window
        // finds nothing.
        pending_.Forget(window);
        PostGtkTask([window] { RemoveShownWindow(window); });
    }

    // Publishes, then posts a task that applies the pending snapshot at once, registers a waiter
    // and asks for a draw; this thread blocks until OnWindowDrawn or RemoveShownWindow releases
    // the waiter, or at most kWaitForScreenMs. A caller that does not own the window returns at
    // once.
    void ShowNow(HWND window) override
    {
        HWND topLevel = TopLevelWindowOf(window);
        if (topLevel == nullptr || !OwnedByCaller(topLevel)) return;
        Publish(topLevel);
        // Shared with the task, so the waiter stays alive if this thread stops waiting first.
        auto waiter = std::make_shared<DrawWaiter>();
        PostGtkTask([this, topLevel, waiter] {
            ApplyPending(pending_, topLevel);
            auto found = ShownWindows().find(topLevel);
            // A window not shown after applying, for example a hidden one, releases the waiter at
            // once.
            if (found == ShownWindows().end()) return waiter->Finish();
            found->second.drawWaiters.push_back(waiter);
            gtk_widget_queue_draw(found->second.window);
        });
        std::unique_lock lock(waiter->mutex);
        waiter->done.wait_for(lock, std::chrono::milliseconds(kWaitForScreenMs), [&] { return waiter->finished; });
    }

    // The person answers: the modal loop waits for the messages their actions produce.
    void RunModal(HWND, ModalKind) override {}

    RECT ScreenRect() const override { return screen_; }

    bool ShownRect(HWND window, RECT &rect) override
    {
        // The result is held by the task too, so a task that runs after the wait has timed out
        // writes into live memory, not into this frame; rect is written only when the GTK thread
        // answered and found the window.
        auto result = std::make_shared<std::pair<bool, RECT>>(false, RECT{});
        bool answered = RunGtkTaskAndWait([window, result] { result->first = LocateOnScreen(window, result->second); },
                                          kWaitForScreenMs);
        if (answered && result->first) rect = result->second;
        return answered && result->first;
    }

    bool ShownClientRect(HWND window, RECT &rect) override
    {
        auto result = std::make_shared<std::pair<bool, RECT>>(false, RECT{});
        bool answered = RunGtkTaskAndWait(
            [window, result] {
                auto found = ShownWindows().find(window);
                // Only a window drawn at least once answers.
                if (found == ShownWindows().end() || !found->second.drawn) return;
                GtkWidget *fixed = found->second.fixed;
                int originX = 0, originY = 0, x = 0, y = 0;
                gdk_window_get_origin(gtk_widget_get_window(found->second.window), &originX, &originY);
                if (!gtk_widget_translate_coordinates(fixed, found->second.window, 0, 0, &x, &y)) return;
                // The client area is the fixed's allocation placed at the window's screen origin
                // plus the fixed's offset within the window, which takes in the title bar and
                // frame.
                result->second = RECT{originX + x, originY + y, originX + x + gtk_widget_get_allocated_width(fixed),
                                      originY + y + gtk_widget_get_allocated_height(fixed)};
                result->first = true;
            },
            kWaitForScreenMs);
        if (answered && result->first) rect = result->second;
        return answered && result->first;
    }

    bool ShownText(HWND control, std::string &text) override
    {
        auto result = std::make_shared<std::pair<bool, std::string>>(false, std::string());
        bool answered = RunGtkTaskAndWait(
            [control, result] {
                GtkWidget *toplevel = nullptr;
                GtkWidget *widget = WidgetOf(control, toplevel);
                // A widget that is not mapped, such as a hidden control, gives no text.
                if (widget == nullptr || !gtk_widget_get_mapped(widget)) return;
                result->first = true;
                result->second = TextOfWidget(widget);
            },
            kWaitForScreenMs);
        if (answered && result->first) text = Utf8ToProcessText(result->second);
        return answered && result->first;
    }

    bool Capture(HWND window, const char *path) override
    {
        auto saved = std::make_shared<bool>(false);
        // Copied so the task does not depend on the caller's string after a timed-out wait.
        std::string file(path);
        bool answered =
            RunGtkTaskAndWait([window, file, saved] { *saved = CaptureOnGtkThread(window, file); }, kWaitForScreenMs);
        return answered && *saved;
    }

private:
    // Takes the snapshot on the owning thread and queues it for the GTK thread.
    void Publish(HWND topLevel)
    {
        thread_local bool publishing = false;
        if (publishing) return;  // reading the controls must not publish again
        publishing = true;
        WindowSnapshot snapshot;
        bool taken = TakeWindowSnapshot(topLevel, snapshot);
        publishing = false;
        if (!taken) return;
        {
            std::lock_guard lock(mutex_);
            bool visible = (snapshot.style & WS_VISIBLE) != 0;
            // A hidden window that was shown before is still sent, so ApplySnapshot removes it;
            // published_ keeps a window once shown.
            if (!visible && published_.count(topLevel) == 0) return;  // never shown: nothing to do
            if (visible) published_.insert(topLevel);
        }
        pending_.Put(std::move(snapshot));
        // Each call posts a task, but PendingSnapshots keeps one snapshot per window, so calls
        // close together are applied once.
        PostGtkTask([this, topLevel] { ApplyPending(pending_, topLevel); });
    }

    // Searches every shown window for the handle, as the window itself or as one of its controls;
    // a control yields its outer widget, which for lists is the scrolled window. toplevel is left
    // at the window where the search stopped.
    static GtkWidget *WidgetOf(HWND window, GtkWidget *&toplevel)
    {
        for (auto &[handle, shown] : ShownWindows()) {
            toplevel = shown.window;
            if (handle == window) return shown.window;
            auto control = shown.controls.find(window);
            if (control != shown.controls.end()) return control->second.widget;
        }
        return nullptr;
    }

    // The screen rectangle is the top-level's GDK origin plus the widget's offset in it; a widget
    // not mapped and visible, or a window not yet drawn, gives false.
    static bool LocateOnScreen(HWND window, RECT &rect)
    {
        GtkWidget *toplevel = nullptr;
        GtkWidget *widget = WidgetOf(window, toplevel);
        if (widget == nullptr || !gtk_widget_get_mapped(widget) || !gtk_widget_get_visible(widget)) return false;
        if (!ShownWindows()[WindowOf(toplevel)].drawn) return false;
        int originX = 0, originY = 0, x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(toplevel), &originX, &originY);
        if (widget != toplevel && !gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) return false;
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        if (widget == toplevel) allocation.width = gtk_widget_get_allocated_width(toplevel);
        rect = RECT{originX + x, originY + y, originX + x + allocation.width, originY + y + allocation.height};
        return true;
    }

    static HWND WindowOf(GtkWidget *toplevel)
    {
        return static_cast<HWND>(g_object_get_data(G_OBJECT(toplevel), "mfp-hwnd"));
    }

    // Draws the window as it is shown (title bar included) into an image of its own, so that
    // windows above it or a screen without backing store do not spoil the picture.
    static bool CaptureOnGtkThread(HWND window, const std::string &path)
    {
        auto found = ShownWindows().find(window);
        // A picture taken before the latest change is laid out would miss controls.
        if (found == ShownWindows().end() || !found->second.current) return false;
        GtkWidget *widget = found->second.window;
        // RGB24 has no alpha; the image takes the window's allocated size.
        cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(widget),
                                                            gtk_widget_get_allocated_height(widget));
        cairo_t *context = cairo_create(image);
        gtk_widget_draw(widget, context);
        cairo_destroy(context);
        bool saved = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(image);
        return saved;
    }

    // Replaced by the constructor's task with the monitor's geometry when one is found.
    RECT screen_{0, 0, 1024, 768};
    // Guards published_, which window threads use in Publish and WindowDestroyed; pending_ has its
    // own lock.
    std::mutex mutex_;
    std::set<HWND> published_;  // top-level windows the GTK thread was told are shown
    PendingSnapshots pending_;
};

}  // namespace

}  // namespace mfpwin::user

extern "C" MFPWIN_FRONT_END_EXPORT mfpwin::user::FrontEnd *MfpGtkFrontEnd()
{
    using namespace mfpwin::user;
    // The GTK thread is started once, on the first call, and a failed start makes every call
    // return null; the static is initialized once even with concurrent callers.
    static FrontEnd *screen = StartGtkThread() ? new GtkScreen : nullptr;
    return screen;
}
