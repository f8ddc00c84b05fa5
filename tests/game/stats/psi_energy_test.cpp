// Psi gains and losses, the sizing of energy gains and spending through the
// reserve tank.
#include "tests/game/stats/stats_fixture.h"

namespace {

using PsiEnergyTest = StatsTest;

// Covers the three scripts that move psi and energy. scr_psimod changes psi itself and keeps it
// between 0 and the maximum, scr_epmod only returns the sized gain and leaves the pool to its
// caller, and scr_energyReserve books a change on reserve and pool. Each case sets all the globals
// it depends on, so the cases do not rely on their order.
TEST_F(PsiEnergyTest, PsiGainsStopAtTheMaximumAndLossesAtZero) {
    struct Case {
        std::initializer_list<int> skills;
        double psi, change, expected;
    };
    // Skills soften losses and do not touch gains. Skill 21 takes 10 % off a loss, so -10 costs 9
    // and leaves 41; skill 16 takes 5 % off and leaves 40.5. Together the better one counts: again
    // 41.
    const Case cases[] = {
        {{}, 95, 10, 100},   {{}, 20, -30, 0},    {{}, 50, -10, 40},  {{21}, 50, -10, 41}, {{16}, 50, -10, 40.5},
        {{16, 21}, 50, -10, 41}, {{21}, 50, 10, 60}, {{}, 50, 0, 50},  {{}, 10, -10, 0},
    };
    for (const Case& c : cases) {
        Skills(c.skills);
        SetGlobal("player_psimax", 100);
        SetGlobal("player_psi", c.psi);
        CallScript("scr_psimod", {c.change});
        EXPECT_DOUBLE_EQ(G("player_psi"), c.expected) << c.psi << " + " << c.change;
    }
}

TEST_F(PsiEnergyTest, EnergyGainsFollowSkillsGearAndCasualMode) {
    struct Case {
        std::initializer_list<int> skills;
        double epmod, casual, noob, hardcore, gain, expected;
    };
    // Skills 72 and 82 with 5 from gear turn 100 into 130. Casual mode then multiplies by 0.6 for
    // 78, with noob by 0.5 for 65, and with hardcore by 0.7 for 91.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 100, 100},       {{72, 82}, 5, 0, 0, 0, 100, 130}, {{72, 82}, 5, 1, 0, 0, 100, 78},
        {{72, 82}, 5, 1, 1, 0, 100, 65},  {{72, 82}, 5, 1, 0, 1, 100, 91},  {{72}, 0, 0, 0, 0, 7, 7},
        // Beginner and hardcore modes act only inside casual mode.
        {{72, 82}, 5, 0, 1, 1, 100, 130},
    };
    for (const Case& c : cases) {
        Skills(c.skills);
        SetGlobal("player_epmod", c.epmod);
        SetGlobal("casual", c.casual);
        SetGlobal("noob", c.noob);
        SetGlobal("hardcore", c.hardcore);
        SetGlobal("player_energy", 500);
        EXPECT_DOUBLE_EQ(CallScript("scr_epmod", {c.gain}).real(), c.expected)
            << "casual " << c.casual << " noob " << c.noob << " hardcore " << c.hardcore;
        EXPECT_EQ(G("player_energy"), 500) << "the caller adds the gain";
    }
}

TEST_F(PsiEnergyTest, SpendingDrawsOnTheReserveFirst) {
    struct Case {
        double reserve, change, reserveAfter, poolAfter;
    };
    // A loss larger than the reserve is split: 20 in reserve and -30 leaves 0 and takes the other
    // 10 from the pool, giving 90. A gain goes to the pool alone. A negative reserve is left as it
    // is and the pool pays in full. The pool has no floor: 100 - 130 = -30.
    const Case cases[] = {
        {50, -30, 20, 100}, {20, -30, 0, 90}, {0, -30, 0, 70}, {30, -30, 0, 100},
        {50, 30, 50, 130},  {0, -130, 0, -30}, {-5, -10, -5, 90},
    };
    for (const Case& c : cases) {
        SetGlobal("player_reserve", c.reserve);
        SetGlobal("player_energy", 100);
        CallScript("scr_energyReserve", {c.change});
        EXPECT_EQ(G("player_reserve"), c.reserveAfter) << c.reserve << " / " << c.change;
        EXPECT_EQ(G("player_energy"), c.poolAfter) << c.reserve << " / " << c.change;
    }
}

}  // namespace
