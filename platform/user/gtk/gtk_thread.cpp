#include "user/gtk/gtk_thread.h"

#include <gtk/gtk.h>

#include <chrono>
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

// The thread lives as long as the process: it is detached and uses nothing that static
// destructors tear down.
bool OpenDisplayOnNewThread()
{
    struct Start {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool opened = false;
    };
    auto start = std::make_shared<Start>();
    std::thread([start] {
        gtkThreadId = std::this_thread::get_id();
        bool opened = gtk_init_check(nullptr, nullptr);
        {
            std::lock_guard lock(start->mutex);
            start->opened = opened;
            start->finished = true;
        }
        start->done.notify_all();
        if (opened) gtk_main();
    }).detach();
    std::unique_lock lock(start->mutex);
    start->done.wait(lock, [&] { return start->finished; });
    return start->opened;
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
