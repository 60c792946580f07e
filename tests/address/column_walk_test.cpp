// The column walk against scripted agent answers: where a column ends, what ends it early, and
// the row bound.
#include "address/column_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "address/device_read_error.h"

using namespace mfpaddress;

namespace {

// One scripted reply: the status to return and, when that status is success, the OID the agent
// claims to have answered.
struct Answer {
    int status;
    const char *oid;  // the object answered, unused for a failed request
};

// Answers the requests in order; past the script every request fails as the end of the agent.
struct ScriptedAgent {
    explicit ScriptedAgent(std::vector<Answer> script) : answers(std::move(script)) {}

    // asked logs the OID each request carried, and next indexes the reply to give.
    std::vector<Answer> answers;
    std::vector<std::string> asked;
    size_t next = 0;

    // Logs the requested OID first, so failed and past-script requests are recorded too. A
    // successful reply replaces binding 0 with the scripted OID.
    int operator()(Pdu &pdu)
    {
        Vb binding;
        pdu.get_vb(binding, 0);
        asked.push_back(binding.get_oid().get_printable());
        if (next == answers.size()) return SNMP_CLASS_END_OF_MIB_VIEW;
        const Answer answer = answers[next++];
        if (answer.status == SNMP_CLASS_SUCCESS) {
            Vb returned{Oid(answer.oid)};
            // next has already been advanced, so the first reply carries 1, the second 2, and so
            // on.
            returned.set_value(static_cast<int>(next));
            pdu.set_vb(returned, 0);
        }
        return answer.status;
    }
};

}  // namespace

TEST(ColumnWalk, EndsWhereTheColumnEnds)
{
    const struct {
        const char *name;
        std::vector<Answer> answers;
        int rows;
        int status;
    } cases[] = {
        {"next column", {{0, "1.3.6.2.1"}, {0, "1.3.6.2.2"}, {0, "1.3.6.3.1"}}, 2, SNMP_CLASS_SUCCESS},
        // ".20" is not inside ".2": the column ends at whole sub-identifiers, not characters
        {"column 20", {{0, "1.3.6.2.1"}, {0, "1.3.6.20.1"}}, 1, SNMP_CLASS_SUCCESS},
        {"the column itself", {{0, "1.3.6.2"}}, 0, SNMP_CLASS_SUCCESS},
        {"end of the agent, v1", {{0, "1.3.6.2.1"}, {SNMP_ERROR_NO_SUCH_NAME, nullptr}}, 1, SNMP_CLASS_SUCCESS},
        {"end of the agent, v2c", {{0, "1.3.6.2.1"}, {SNMP_CLASS_END_OF_MIB_VIEW, nullptr}}, 1, SNMP_CLASS_SUCCESS},
        {"empty, end of the agent", {{SNMP_ERROR_NO_SUCH_NAME, nullptr}}, 0, SNMP_CLASS_SUCCESS},
        {"agent repeats itself", {{0, "1.3.6.2.1"}, {0, "1.3.6.2.1"}}, 1, SNMP_CLASS_SUCCESS},
        {"agent goes back", {{0, "1.3.6.2.5"}, {0, "1.3.6.2.3"}}, 1, SNMP_CLASS_SUCCESS},
        {"silent midway", {{0, "1.3.6.2.1"}, {SNMP_CLASS_TIMEOUT, nullptr}}, 1, SNMP_CLASS_TIMEOUT},
        {"error status", {{0, "1.3.6.2.1"}, {5, nullptr}}, 1, 5},
    };
    for (const auto &c : cases) {
        ScriptedAgent agent(c.answers);
        Pdu pdu;
        std::vector<int> values;
        // std::ref makes the walk call this agent rather than a copy of it, so agent.asked shows
        // the requests afterwards.
        const ColumnWalkEnd end = WalkColumn("1.3.6.2", pdu, std::ref(agent), [&](const Vb &row) {
            int value = 0;
            row.get_value(value);
            values.push_back(value);
            return true;
        });
        EXPECT_EQ(end.rows, c.rows) << c.name;
        EXPECT_EQ(end.status, c.status) << c.name;
        EXPECT_EQ(values.size(), static_cast<size_t>(c.rows)) << c.name;
        // Each request asks from the row answered last.
        ASSERT_FALSE(agent.asked.empty()) << c.name;
        EXPECT_EQ(agent.asked[0], "1.3.6.2") << c.name;
        // Each request after the first carries the OID of the previous reply. The walk sends
        // nothing after a failed reply, so a null OID is never compared.
        for (size_t i = 1; i < agent.asked.size(); ++i) EXPECT_EQ(agent.asked[i], c.answers[i - 1].oid) << c.name;
    }
}

TEST(ColumnWalk, VisitorStopsTheWalk)
{
    ScriptedAgent agent({{0, "1.3.6.2.1"}, {0, "1.3.6.2.2"}, {0, "1.3.6.2.3"}});
    Pdu pdu;
    int seen = 0;
    // The visitor returns false on the second row, which ends the walk with two rows counted.
    const ColumnWalkEnd end = WalkColumn("1.3.6.2", pdu, std::ref(agent), [&](const Vb &) { return ++seen < 2; });
    EXPECT_EQ(end.rows, 2);
    EXPECT_EQ(end.status, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(agent.asked.size(), 2u);  // nothing asked after the visitor stopped
}

TEST(ColumnWalk, ColumnLongerThanTheBoundStopsThere)
{
    std::vector<std::string> oids;
    // All OIDs are built before any Answer takes a c_str pointer. Growing the vector afterwards
    // could move the strings and leave those pointers dangling.
    for (int row = 1; row <= kWalkRowsMax + 5; ++row) oids.push_back("1.3.6.2." + std::to_string(row));
    std::vector<Answer> answers;
    for (const std::string &oid : oids) answers.push_back({SNMP_CLASS_SUCCESS, oid.c_str()});
    ScriptedAgent agent(answers);
    Pdu pdu;
    const ColumnWalkEnd end = WalkColumn("1.3.6.2", pdu, std::ref(agent), [](const Vb &) { return true; });
    // The walk reads one reply past kWalkRowsMax, counts only kWalkRowsMax rows, and reports
    // kWalkRowRoundReached instead of success.
    EXPECT_EQ(end.rows, kWalkRowsMax);
    EXPECT_EQ(end.status, kWalkRowBoundReached);
    EXPECT_EQ(agent.asked.size(), static_cast<size_t>(kWalkRowsMax) + 1);
}
