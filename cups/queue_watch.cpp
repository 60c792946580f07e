/*
 * Keeps the root synced with one CUPS server. WatchCupsQueues opens a connection and holds one
 * pull subscription through Subscription. It polls that subscription for printer events and renews
 * its lease when due. It runs SyncWithCups after a change, or after the link was lost and came
 * back. Classify sorts each IPP reply into an Answer, and the Answer picks the loop's next step:
 * carry on, resubscribe, reconnect after a pause, or report a refusal.
 */
#include "queue_watch.h"

#include <cups/cups.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace mfpcups {

namespace {

using Clock = std::chrono::steady_clock;

// The server start and restart events also mark a change, so the root is synced again once the
// server is back.
const char *const kEvents[] = {"printer-added", "printer-deleted", "printer-modified", "server-started",
                               "server-restarted"};

enum class Answer {
    kOk,       // the server answered
    kGone,     // the subscription no longer exists
    kLost,     // the server did not answer
    kRefused,  // the server answered with an error
};

// Reads cupsLastError, so it must run right after the request it judges. A missing reply, service
// unavailable or internal error count as lost. Not-found means the subscription is gone, and any
// other status from bad-request up is a refusal.
Answer Classify(ipp_t *response)
{
    const ipp_status_t status = cupsLastError();
    if (response == nullptr || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        return Answer::kLost;
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return Answer::kGone;
    return status >= IPP_STATUS_ERROR_BAD_REQUEST ? Answer::kRefused : Answer::kOk;
}

ipp_t *NewRequest(ipp_op_t operation)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

class Subscription {
public:
    // An id of 0 stands for no subscription, and Create sets an id only from a good reply.
    bool Active() const { return id_ != 0; }
    void Forget() { id_ = 0; }

    Answer Create(CupsConnection &connection)
    {
        ipp_t *request = NewRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
        ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events",
                      static_cast<int>(std::size(kEvents)), nullptr, kEvents);
        ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kLeaseSeconds);
        ipp_t *response = connection.Do(request);
        const Answer answer = Classify(response);
        ipp_attribute_t *id = ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER);
        if (answer == Answer::kOk && id != nullptr) {
            id_ = ippGetInteger(id, 0);
            nextSequence_ = 1;
            renewed_ = Clock::now();
        }
        ippDelete(response);
        // A success without a subscription id is reported as a refusal, so the loop never polls
        // with id 0.
        return answer == Answer::kOk && id_ == 0 ? Answer::kRefused : answer;
    }

    // kOk with changed set when an event came since the last poll.
    Answer Poll(CupsConnection &connection, bool &changed)
    {
        ipp_t *request = NewRequest(IPP_OP_GET_NOTIFICATIONS);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", id_);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", nextSequence_);
        ipp_t *response = connection.Do(request);
        const Answer answer = Classify(response);
        if (answer == Answer::kOk)
            for (ipp_attribute_t *attribute = ippFindAttribute(response, "notify-sequence-number", IPP_TAG_INTEGER);
                 attribute != nullptr;
                 attribute = ippFindNextAttribute(response, "notify-sequence-number", IPP_TAG_INTEGER)) {
                const int sequence = ippGetInteger(attribute, 0);
                // Numbers below the next expected one were seen before. For example, with
                // nextSequence_ 3 and events 2, 3 and 4 returned, only 3 and 4 count and
                // nextSequence_ becomes 5.
                if (sequence < nextSequence_) continue;
                nextSequence_ = sequence + 1;
                changed = true;
            }
        ippDelete(response);
        return answer;
    }

    Answer RenewWhenDue(CupsConnection &connection)
    {
        // The lease is renewed only once kRenewAfterSeconds (200) have passed since creation or
        // the last renewal, well inside the 600 s lease. Before that it answers kOk without a
        // request.
        if (Clock::now() - renewed_ < std::chrono::seconds(kRenewAfterSeconds)) return Answer::kOk;
        ipp_t *request = NewRequest(IPP_OP_RENEW_SUBSCRIPTION);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id_);
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kLeaseSeconds);
        ipp_t *response = connection.Do(request);
        const Answer answer = Classify(response);
        if (answer == Answer::kOk) renewed_ = Clock::now();
        ippDelete(response);
        return answer;
    }

    void Cancel(CupsConnection &connection)
    {
        if (id_ == 0) return;
        ipp_t *request = NewRequest(IPP_OP_CANCEL_SUBSCRIPTION);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id_);
        ippDelete(connection.Do(request));
        id_ = 0;
    }

private:
    int id_ = 0;
    int nextSequence_ = 1;
    Clock::time_point renewed_;
};

// Sleeps up to milliseconds; false when a stop was asked for meanwhile.
bool Pause(const WatchHooks &hooks, int milliseconds)
{
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until) {
        if (hooks.stopRequested()) return false;
        // Steps of at most 50 ms keep the stop check frequent, so a 500 ms pause checks about ten
        // times.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, milliseconds)));
    }
    return !hooks.stopRequested();
}

}  // namespace

void WatchCupsQueues(const CupsServer &server, const WatchHooks &hooks)
{
    CupsConnection connection;
    Subscription subscription;
    // needSync starts true so the first round syncs. down keeps an outage from being reported
    // again on every retry.
    bool connected = false, down = false, needSync = true;
    auto lose = [&](const std::string &why) {
        // Said once per outage; the sync after the server is back says it answers again.
        if (!down) hooks.problem(why);
        down = true;
        needSync = true;
        connection.Close();
        connected = false;
    };
    while (!hooks.stopRequested()) {
        std::string problem;
        if (!connected) {
            if (!connection.Open(server, problem)) {
                lose(problem);
                if (!Pause(hooks, kReconnectIntervalMs)) break;
                continue;
            }
            connected = true;
        }
        Answer answer = Answer::kOk;
        if (!subscription.Active()) {
            answer = subscription.Create(connection);
            if (answer == Answer::kOk) {
                hooks.note("subscribed to the printer events of " + server.Text());
                // Events may have been missed while there was no subscription, so a new one always
                // brings a sync.
                needSync = true;
            }
        } else {
            bool changed = false;
            answer = subscription.Poll(connection, changed);
            // Renewal is tried only after a good poll, and a failed renewal is handled like a
            // failed poll.
            if (answer == Answer::kOk) answer = subscription.RenewWhenDue(connection);
            needSync = needSync || changed;
            // A vanished subscription, as after a server restart, is dropped and created again at
            // once on the next round, without a pause.
            if (answer == Answer::kGone) {
                subscription.Forget();
                continue;
            }
        }
        if (answer == Answer::kLost) {
            lose("the CUPS server " + server.Text() + " does not answer (" + cupsLastErrorString() + ")");
            if (!Pause(hooks, kReconnectIntervalMs)) break;
            continue;
        }
        if (answer == Answer::kRefused) {
            hooks.problem("the CUPS server " + server.Text() + " refused the subscription (" + cupsLastErrorString() +
                          ")");
            // The refused subscription is forgotten, so the next round tries to create it again
            // after the pause.
            subscription.Forget();
            if (!Pause(hooks, kReconnectIntervalMs)) break;
            continue;
        }
        if (needSync) {
            SyncReport report;
            // A failed sync leaves needSync set and down unchanged. It is retried after the next
            // poll interval, and an outage is still reported only once.
            if (SyncWithCups(connection, server, false, report, problem)) {
                needSync = false;
                down = false;
                hooks.synced(report);
            } else {
                hooks.problem(problem);
            }
        }
        if (!Pause(hooks, kPollIntervalMs)) break;
    }
    // Cancel is tried only on an open connection. Otherwise the subscription ends when its lease
    // runs out.
    if (connected) subscription.Cancel(connection);
}

}  // namespace mfpcups
