/*
 * Keeps one queue per thread in a registry keyed by thread id: CurrentQueue creates it on first
 * use, and a thread-local holder tears it down when the thread exits. A send across threads puts a
 * SentMessage in the owner's sent deque and blocks the sender on its own queue until Complete
 * marks it done; posts go to the posted deque and quit to a flag. Each queue's mutex guards its
 * deques and flags, and the window table's mutex guards record fields. No function here holds two
 * of these locks at once, and procedures always run with none held.
 */
#include "user/message_queue.h"

#include <algorithm>
#include <map>
#include <vector>

#include "mfpwin/kernel.h"
#include "user/front_end.h"
#include "user/shown_state_messages.h"
#include "user/thread_id.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

std::mutex &RegistryMutex()
{
    // Allocated and never freed, so that QueueHolder destructors running at thread or process exit
    // can still use it and the registry.
    static std::mutex *mutex = new std::mutex;
    return *mutex;
}

std::map<DWORD, std::shared_ptr<ThreadQueue>> &Registry()
{
    static auto *registry = new std::map<DWORD, std::shared_ptr<ThreadQueue>>;
    return *registry;
}

void Complete(const std::shared_ptr<SentMessage> &sent, LRESULT result)
{
    // Entries with no sender, such as tasks, have nobody to wake.
    if (!sent->sender) return;
    // done and result are written under the sender's mutex, the same one its wait in
    // DeliverMessage checks them under.
    std::lock_guard lock(sent->sender->mutex);
    sent->result = result;
    sent->done = true;
    sent->sender->wake.notify_all();
}

void DestroyThreadWindows(DWORD threadId)
{
    for (const auto &window : AllWindowRecords()) {
        bool ownedTopLevel;
        {
            std::lock_guard lock(WindowTableMutex());
            // Only live top-level windows of this thread are chosen; DestroyWindow runs after the
            // lock is released.
            ownedTopLevel = window->threadId == threadId && window->parent == nullptr && !window->destroying;
        }
        if (ownedTopLevel) DestroyWindow(window->handle);
    }
}

// Ends the thread's part in the window system when the thread exits: its windows are destroyed
// and senders still waiting for it are released with 0.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder()
    {
        // The order matters: windows go first while the queue still works; then alive turns false,
        // so no send, post or task gets in; then waiting senders get 0; last, QueueOfThread stops
        // finding the queue. Tasks still queued are dropped unrun.
        if (!queue) return;
        DestroyThreadWindows(queue->threadId);
        std::deque<std::shared_ptr<SentMessage>> pending;
        {
            std::lock_guard lock(queue->mutex);
            queue->alive = false;
            pending.swap(queue->sent);
        }
        for (auto &sent : pending) Complete(sent, 0);
        std::lock_guard lock(RegistryMutex());
        Registry().erase(queue->threadId);
    }
};

bool PassesFilter(const MSG &message, HWND window, UINT filterMin, UINT filterMax)
{
    if (window != nullptr && message.hwnd != window) return false;
    // Both bounds 0 means every message; otherwise the range is inclusive, so 5..5 takes only
    // message 5, and a minimum above the maximum takes none.
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue()
{
    thread_local QueueHolder holder;
    // Created lazily, so a thread that never touches windows has no queue, and other threads
    // cannot post to it.
    if (!holder.queue) {
        holder.queue = std::make_shared<ThreadQueue>();
        holder.queue->threadId = CurrentThreadId();
        std::lock_guard lock(RegistryMutex());
        Registry()[holder.queue->threadId] = holder.queue;
    }
    return holder.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId)
{
    std::lock_guard lock(RegistryMutex());
    auto found = Registry().find(threadId);
    return found == Registry().end() ? nullptr : found->second;
}

LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) return 0;
    WNDPROC procedure;
    {
        std::lock_guard lock(WindowTableMutex());
        // Read under the lock but called after it, so the procedure may call back into this code
        // without deadlocking on the table's mutex.
        procedure = record->procedure;
    }
    LRESULT result =
        procedure ? procedure(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
    // The front end hears of a shown change after the procedure has made it, on the owner's
    // thread.
    if (ChangesShownState(message)) CurrentFrontEnd().WindowChanged(window);
    return result;
}

LRESULT DeliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DWORD owner;
    {
        std::lock_guard lock(WindowTableMutex());
        owner = record->threadId;
    }
    // On the same thread this is a plain nested call with no queueing.
    if (owner == CurrentThreadId()) return CallWindowProcedure(window, message, wParam, lParam);

    std::shared_ptr<ThreadQueue> target = QueueOfThread(owner);
    if (!target) return 0;
    // CurrentQueue() makes sure the sender has a queue for the answer to wake.
    auto sent =
        std::make_shared<SentMessage>(SentMessage{window, message, wParam, lParam, 0, false, CurrentQueue(), {}});
    {
        std::lock_guard lock(target->mutex);
        // alive is false once the owner's thread has exited, and the send answers 0.
        if (!target->alive) return 0;
        target->sent.push_back(sent);
        target->wake.notify_all();
    }
    // Destroyed meanwhile: the destruction may have released the queue before this message was in
    // it. A message its owner has not taken has no effect then.
    if (!FindWindowRecord(window)) {
        std::lock_guard lock(target->mutex);
        auto queued = std::find(target->sent.begin(), target->sent.end(), sent);
        if (queued != target->sent.end()) {
            target->sent.erase(queued);
            return 0;
        }
    }
    // While waiting, answer what others send to this thread, so two threads sending to each
    // other do not block each other.
    std::shared_ptr<ThreadQueue> self = sent->sender;
    for (;;) {
        {
            std::unique_lock lock(self->mutex);
            // Wakes for the answer or for messages sent to this thread. For example, A sends to B,
            // B's procedure sends back to A, A answers it here, and B then answers A. Posted
            // messages are not handled meanwhile.
            self->wake.wait(lock, [&] { return sent->done || !self->sent.empty(); });
            if (sent->done) return sent->result;
        }
        HandleSentMessages();
    }
}

void ReleaseMessagesSentTo(HWND window, DWORD threadId)
{
    std::shared_ptr<ThreadQueue> queue = QueueOfThread(threadId);
    if (!queue) return;
    std::vector<std::shared_ptr<SentMessage>> released;
    {
        std::lock_guard lock(queue->mutex);
        auto kept = std::stable_partition(queue->sent.begin(), queue->sent.end(),
                                          [&](const auto &sent) { return sent->task || sent->window != window; });
        released.assign(kept, queue->sent.end());
        queue->sent.erase(kept, queue->sent.end());
    }
    // Answered after the queue's lock is released, since Complete takes each sender's own mutex.
    for (auto &sent : released) Complete(sent, 0);
}

bool PostToThread(DWORD threadId, const MSG &message)
{
    // Posting to one's own thread creates the queue if needed; another thread must already have
    // one.
    std::shared_ptr<ThreadQueue> target = threadId == CurrentThreadId() ? CurrentQueue() : QueueOfThread(threadId);
    if (!target) return false;
    std::lock_guard lock(target->mutex);
    if (!target->alive) return false;
    target->posted.push_back(message);
    target->wake.notify_all();
    return true;
}

bool RunOnWindowThread(HWND window, std::function<void()> task)
{
    std::shared_ptr<Window> record = FindWindowRecord(window);
    if (!record) return false;
    DWORD owner;
    {
        std::lock_guard lock(WindowTableMutex());
        owner = record->threadId;
    }
    std::shared_ptr<ThreadQueue> target = owner == CurrentThreadId() ? CurrentQueue() : QueueOfThread(owner);
    if (!target) return false;
    // There is no sender, so nobody waits and Complete does nothing for the entry.
    auto sent = std::make_shared<SentMessage>(SentMessage{window, 0, 0, 0, 0, false, nullptr, std::move(task)});
    std::lock_guard lock(target->mutex);
    // Checked under the same lock the exiting holder swaps the sent deque under, so a task is
    // either rejected here or lands in the deque that is dropped.
    if (!target->alive) return false;
    target->sent.push_back(std::move(sent));
    target->wake.notify_all();
    return true;
}

bool HandleSentMessages()
{
    std::shared_ptr<ThreadQueue> self = CurrentQueue();
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(self->mutex);
            // Entries are popped one at a time and run unlocked, so a procedure may send to this
            // thread again; entries arriving meanwhile are handled in this same call.
            if (self->sent.empty()) return any;
            sent = self->sent.front();
            self->sent.pop_front();
            // Counted before the lock is dropped, so InSendMessage holds for the whole run.
            ++self->handlingSent;
        }
        any = true;
        LRESULT result = 0;
        if (sent->task)
            sent->task();
        else
            result = CallWindowProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
        {
            std::lock_guard lock(self->mutex);
            --self->handlingSent;
        }
        // The sender is woken only after the counter is back down.
        Complete(sent, result);
    }
}

bool TakePostedMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    std::shared_ptr<ThreadQueue> self = CurrentQueue();
    std::lock_guard lock(self->mutex);
    for (auto it = self->posted.begin(); it != self->posted.end(); ++it) {
        // The first match in FIFO order is taken; skipped messages keep their places.
        if (!PassesFilter(*it, window, filterMin, filterMax)) continue;
        *message = *it;
        if (remove) self->posted.erase(it);
        return true;
    }
    // Quit comes only when no posted message passes the filter; without remove the flag stays, so
    // a peek does not consume it.
    if (self->quitPosted && ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(self->quitCode), 0, 0, {0, 0}};
        if (remove) self->quitPosted = false;
        return true;
    }
    return false;
}

void WaitForMessages(const std::function<bool()> &done)
{
    std::shared_ptr<ThreadQueue> self = CurrentQueue();
    std::unique_lock lock(self->mutex);
    // done() is evaluated under the queue's lock on each wakeup, and anything already pending
    // returns at once.
    self->wake.wait(lock, [&] { return done() || !self->sent.empty() || !self->posted.empty() || self->quitPosted; });
}

void WakeThread(DWORD threadId)
{
    std::shared_ptr<ThreadQueue> target = QueueOfThread(threadId);
    if (!target) return;
    // Locking before notifying keeps the notify from falling between a waiter's check of done()
    // and its sleep.
    std::lock_guard lock(target->mutex);
    target->wake.notify_all();
}

}  // namespace mfpwin::user
