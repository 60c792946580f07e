// Planning a sync: which queues become printers, what is skipped and why, how ports are named,
// and what is removed, from the queues and the root alone (nothing is written).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sync_plan.h"

using mfpcups::CupsQueue;
using mfpcups::QueueOutcome;
using mfpcups::RootPort;
using mfpcups::RootPrinter;
using mfpcups::RootState;

namespace {

const std::string kServer = "127.0.0.1:631";

// The fields are given in the order name, comment, location, model, URI.
CupsQueue Queue(const std::string &name, const std::string &uri, const std::string &model = "VARNAK Lumora 940")
{
    return {name, "comment", "location", model, uri};
}

// Throws when the plan has no outcome for the queue, so the test fails instead of comparing
// against nothing.
const QueueOutcome &Find(const mfpcups::SyncPlan &plan, const std::string &queue)
{
    for (const QueueOutcome &outcome : plan.outcomes)
        if (outcome.queue == queue) return outcome;
    throw std::runtime_error("no outcome for " + queue);
}

// Checks that each unusable queue is skipped with a non-empty reason and only "Good" is planned.
TEST(SyncPlan, HostileQueuesAreSkippedWithAReasonAndTheRestImported)
{
    const std::vector<CupsQueue> queues = {
        Queue("Good", "socket://10.0.0.5"),
        Queue("Com,ma", "socket://10.0.0.5"),
        Queue("Back\\slash", "socket://10.0.0.5"),
        Queue(std::string("Bell\x07"), "socket://10.0.0.5"),
        Queue(std::string(221, 'n'), "socket://10.0.0.5"),
        Queue("BadModel", "socket://10.0.0.5", "Maker\\Model"),
        Queue("NoUri", ""),
        Queue("CtlUri", "socket://10.0.0.5\r\n"),
        Queue("LongUri", "socket://" + std::string(1100, 'a')),
        Queue("good", "socket://10.0.0.6"),  // the same printer name as "Good" to the registry
    };
    // An empty root: nothing exists yet, so every accepted queue is new.
    const mfpcups::SyncPlan plan = mfpcups::PlanSync(queues, RootState(), kServer, "public");
    EXPECT_EQ(Find(plan, "Good").action, QueueOutcome::Action::kAdded);
    ASSERT_EQ(plan.printers.size(), 1u);
    EXPECT_EQ(plan.printers[0].name, "Good");
    for (const std::string &name : {std::string("Com,ma"), std::string("Back\\slash"), std::string("Bell\x07"),
                                    std::string(221, 'n'), std::string("BadModel"), std::string("NoUri"),
                                    std::string("CtlUri"), std::string("LongUri"), std::string("good")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(plan, name).action, QueueOutcome::Action::kSkipped);
        EXPECT_FALSE(Find(plan, name).reason.empty());
    }
}

TEST(SyncPlan, PortsOfOneHostThatDifferGetNumberedNamesAndAlikeOnesAreShared)
{
    RootState root;
    // A port with no server record counts as hand-made, so its name is taken but it is never used.
    root.ports["IP_10.0.0.5"].settings = {mfpcups::PortKind::kTcpRaw, "IP_10.0.0.5", "10.0.0.5", true, 9100, ""};
    // A hand-made port of that name: never used or changed by the sync.
    const std::vector<CupsQueue> queues = {
        Queue("A", "socket://10.0.0.5"),
        Queue("B", "socket://10.0.0.5:9100"),
        Queue("C", "socket://10.0.0.5:9101"),
        Queue("D", "lpd://10.0.0.5/q1"),
    };
    const mfpcups::SyncPlan plan = mfpcups::PlanSync(queues, root, kServer, "public");
    // A and B differ only in writing the default 9100 explicitly, so they share _1. C's 9101 needs
    // _2, and D's lpd needs _3.
    EXPECT_EQ(Find(plan, "A").port, "IP_10.0.0.5_1");
    EXPECT_EQ(Find(plan, "B").port, "IP_10.0.0.5_1");
    EXPECT_EQ(Find(plan, "C").port, "IP_10.0.0.5_2");
    EXPECT_EQ(Find(plan, "D").port, "IP_10.0.0.5_3");
    std::vector<std::string> written;
    for (const auto &port : plan.ports) written.push_back(port.name);
    EXPECT_THAT(written, testing::UnorderedElementsAre("IP_10.0.0.5_1", "IP_10.0.0.5_2", "IP_10.0.0.5_3"));
    EXPECT_TRUE(plan.removedPorts.empty());
}

TEST(SyncPlan, OnlyWhatThisServersSyncMadeIsUpdatedOrRemoved)
{
    RootState root;
    // The last three fields carry the server and two communities. Nullopt for all three, as in
    // hand below, marks a printer that no sync made.
    RootPrinter mine{"Mine", "IP_10.0.0.5", "VARNAK Lumora 940", "comment", "location", kServer, "public", "public"};
    RootPrinter gone{"Gone", "IP_10.0.0.9", "VARNAK Lumora 940", "", "", kServer, "public", "public"};
    RootPrinter hand{"Hand", "IP_10.0.0.9", "Lumora PCL", "", "", std::nullopt, std::nullopt, std::nullopt};
    // Made by a sync of a different server, so this server's sync neither changes nor removes it.
    RootPrinter other{"Other", "IP_10.0.0.8", "Lumora PCL", "", "", std::string("elsewhere:631"), "public", "public"};
    root.printers = {mine, gone, hand, other};
    root.ports["IP_10.0.0.5"] =
        RootPort{{mfpcups::PortKind::kTcpRaw, "", "10.0.0.5", true, 9100, ""}, "public", kServer};
    root.ports["IP_10.0.0.9"] =
        RootPort{{mfpcups::PortKind::kTcpRaw, "", "10.0.0.9", true, 9100, ""}, "public", kServer};
    root.ports["IP_10.0.0.7"] =
        RootPort{{mfpcups::PortKind::kTcpRaw, "", "10.0.0.7", true, 9100, ""}, "public", kServer};
    // Both drivers already exist, so the plan needs no new driver.
    root.drivers = {"VARNAK Lumora 940", "Lumora PCL"};
    const std::vector<CupsQueue> queues = {Queue("Mine", "socket://10.0.0.5"), Queue("Hand", "socket://10.0.0.5"),
                                           Queue("Other", "socket://10.0.0.5")};
    const mfpcups::SyncPlan plan = mfpcups::PlanSync(queues, root, kServer, "public");
    // The queue matches the root record field for field, so nothing is written for Mine.
    EXPECT_EQ(Find(plan, "Mine").action, QueueOutcome::Action::kUnchanged);
    EXPECT_EQ(Find(plan, "Hand").action, QueueOutcome::Action::kSkipped);
    EXPECT_EQ(Find(plan, "Other").action, QueueOutcome::Action::kSkipped);
    EXPECT_THAT(Find(plan, "Other").reason, testing::HasSubstr("elsewhere:631"));
    // Gone came from this server and has no queue now, so it is removed.
    EXPECT_EQ(Find(plan, "Gone").action, QueueOutcome::Action::kRemoved);
    EXPECT_THAT(plan.removedPrinters, testing::ElementsAre("Gone"));
    // IP_10.0.0.9 is still the hand-made printer's; IP_10.0.0.7 is used by nobody.
    EXPECT_THAT(plan.removedPorts, testing::ElementsAre("IP_10.0.0.7"));
    // Nothing is added or updated: Mine is unchanged and the other two queues are skipped.
    EXPECT_TRUE(plan.printers.empty());
    EXPECT_TRUE(plan.drivers.empty());
}

}  // namespace
