// Poison and burn ticks added below their caps, the controller told to skip a
// tick, and the build-up while a source keeps touching the player.
#include "tests/game/stats/stats_fixture.h"

namespace {

using DamageOverTimeTest = StatsTest;

TEST_F(DamageOverTimeTest, CountersStopBelowTheirCaps) {
    struct Case {
        double hardmode, kind;
        const char* counter;
        double last;
    };
    const Case cases[] = {{0, 0, "player_poison", 7}, {0, 1, "player_burn", 11},
                          {1, 0, "player_poison", 17}, {1, 1, "player_burn", 19}};
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        SetGlobal(c.counter, 0);
        for (int i = 1; i <= 25; ++i) {
            CallScript("scrDot", {1, c.kind});
            EXPECT_EQ(G(c.counter), std::min<double>(i, c.last)) << c.counter << " call " << i;
        }
    }
}

TEST_F(DamageOverTimeTest, RefusedAdditionsAddNothingButStillFlagTheController) {
    struct Case {
        double poison, burn, amount, kind, poisonAfter, burnAfter;
    };
    const Case cases[] = {
        {-3, 0, 1, 0, -3, 0},  // immune
        {4, 0, 5, 0, 4, 0},    // would pass the cap: not even up to it
        {4, 0, 3, 0, 7, 0},    {0, 0, 2, 1, 0, 2}, {0, 0, 2, 2, 0, 2}, {0, 0, 2, -1, 0, 2},
        {0, -2, 1, 1, 0, -2},
    };
    for (const Case& c : cases) {
        SetGlobal("player_poison", c.poison);
        SetGlobal("player_burn", c.burn);
        SetInstanceValue(m_control, "dotAdded", 0);
        CallScript("scrDot", {c.amount, c.kind});
        EXPECT_EQ(G("player_poison"), c.poisonAfter) << c.poison << " + " << c.amount << " kind " << c.kind;
        EXPECT_EQ(G("player_burn"), c.burnAfter) << c.burn << " + " << c.amount << " kind " << c.kind;
        EXPECT_EQ(InstanceValue(m_control, "dotAdded").real(), 1);
    }
}

TEST_F(DamageOverTimeTest, ASourceTouchingEverySecondBuildsUpWithoutTicks) {
    ASSERT_NE(Enter(rm::rm_stage_cave), nullptr);
    RemovePlayer();
    SetGlobal("dialog", "");
    SetGlobal("player_poison", 0);
    SetGlobal("player_hp", 20);
    for (int second = 0; second < 5; ++second) {
        CallScript("scrDot", {1, 0});
        Run(60);
    }
    EXPECT_EQ(G("player_poison"), 5);
    EXPECT_EQ(G("player_hp"), 20);
    // Once the source is left, the ticks start.
    Run(150);
    EXPECT_LT(G("player_poison"), 5);
    EXPECT_LT(G("player_hp"), 20);
}

}  // namespace
