// The one thread GTK runs on. It is started on first use; other threads hand it work as tasks.
#pragma once

#include <functional>

namespace mfpwin::user {

// Starts the thread and opens the display once; false when no display can be opened.
bool StartGtkThread();
// Queues the task for the GTK thread without waiting.
void PostGtkTask(std::function<void()> task);
// Runs the task on the GTK thread and waits for it, at most timeoutMs; false on time-out. Never
// called on the GTK thread itself.
bool RunGtkTaskAndWait(std::function<void()> task, int timeoutMs);
bool OnGtkThread();

}  // namespace mfpwin::user
