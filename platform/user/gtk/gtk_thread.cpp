#include "user/gtk/gtk_thread.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace mfpwin::user {
namespace {

std::thread::id gtkThreadId;

gboolean RunTask(gpointer data)
{
    std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()> *>(data));
    (*task)();
    return G_SOURCE_REMOVE;
}

struct ThreadState {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool opened = false;
    bool ended = false;
};

ThreadState &State()
{
    static auto *state = new ThreadState;
    return *state;
}

// At exit the main loop is ended first, so that GTK does not run while the process tears down
// the libraries it uses.
void EndGtkThread()
{
    PostGtkTask([] { gtk_main_quit(); });
    ThreadState &state = State();
    std::unique_lock lock(state.mutex);
    state.changed.wait_for(lock, std::chrono::seconds(2), [&] { return state.ended; });
}

bool OpenDisplayOnNewThread()
{
    ThreadState &state = State();
    std::thread([&state] {
        gtkThreadId = std::this_thread::get_id();
        // The process's locale is its own: GTK would otherwise set it from the environment, and
        // the C library would then write the numbers the libraries hand their callers with the
        // locale's decimal separator.
        gtk_disable_setlocale();
        bool opened = gtk_init_check(nullptr, nullptr);
        {
            std::lock_guard lock(state.mutex);
            state.opened = opened;
            state.started = true;
        }
        state.changed.notify_all();
        if (opened) gtk_main();
        std::lock_guard lock(state.mutex);
        state.ended = true;
        state.changed.notify_all();
    }).detach();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.started; });
    if (state.opened) std::atexit(EndGtkThread);
    return state.opened;
}

}  // namespace

bool StartGtkThread()
{
    static const bool opened = OpenDisplayOnNewThread();
    return opened;
}

void PostGtkTask(std::function<void()> task)
{
    g_idle_add_full(G_PRIORITY_DEFAULT, RunTask, new std::function<void()>(std::move(task)), nullptr);
}

bool RunGtkTaskAndWait(std::function<void()> task, int timeoutMs)
{
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto wait = std::make_shared<Wait>();
    PostGtkTask([wait, task = std::move(task)] {
        task();
        std::lock_guard lock(wait->mutex);
        wait->finished = true;
        wait->done.notify_all();
    });
    std::unique_lock lock(wait->mutex);
    return wait->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return wait->finished; });
}

bool OnGtkThread() { return std::this_thread::get_id() == gtkThreadId; }

}  // namespace mfpwin::user
