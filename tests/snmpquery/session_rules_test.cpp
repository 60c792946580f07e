// What the sessions a question could not open mean for it, by the question's rule.
#include <gtest/gtest.h>

#include "snmpquery/query_options.h"

using namespace mfpquery;

// JudgeSessions turns the rule and which sessions opened (UDP, IPX) into whether to proceed and
// whether to show a message. In these cases, Silent proceeds when IPX opened and never shows a
// message. Message shows one only when neither opened. QueryContinues proceeds even then, with a
// message. UdpOnlySilent needs UDP and stays silent.
TEST(SessionRules, WhatUnusableSessionsMean)
{
    const struct {
        SessionFailure rule;
        bool udp, ipx;
        bool proceed, message;
    } cases[] = {
        {SessionFailure::Silent, false, false, false, false},
        {SessionFailure::Silent, false, true, true, false},
        {SessionFailure::Message, false, false, false, true},
        {SessionFailure::Message, true, false, true, false},
        {SessionFailure::QueryContinues, false, false, true, true},
        {SessionFailure::QueryContinues, true, false, true, false},
        {SessionFailure::UdpOnlySilent, false, true, false, false},
        {SessionFailure::UdpOnlySilent, true, false, true, false},
    };
    for (const auto &c : cases) {
        const SessionVerdict verdict = JudgeSessions(c.rule, c.udp, c.ipx);
        EXPECT_EQ(verdict.proceed, c.proceed) << static_cast<int>(c.rule) << c.udp << c.ipx;
        EXPECT_EQ(verdict.showMessage, c.message) << static_cast<int>(c.rule) << c.udp << c.ipx;
    }
}
