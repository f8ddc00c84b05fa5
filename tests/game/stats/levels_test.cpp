// Level costs, the level-up screen's values and the clone reset.
#include <limits>

#include "tests/game/stats/stats_fixture.h"

namespace {

using LevelsTest = StatsTest;

// Checks the level cost curve of scr_get_emax, then scr_stat_reset, which pays those costs back,
// and last the values scr_score_setval writes for the level-up screen. The reset tests build on
// the curve: a character at level L gets back the costs of levels 1 to L - 1. Since a reset sets
// the level back to 1, the level has to be set again before each further reset.
TEST_F(LevelsTest, LevelCostsFollowTheCurveUpToTheCap) {
    // Pairs of level and cost. Level 72 still follows the curve with 39442; from 73 on the cost
    // stays at 39999.
    const double table[][2] = {{0, 2300},    {1, 2386},     {2, 2484},     {5, 2851},     {10, 3705},
                               {20, 6321},   {30, 10147},   {40, 15184},   {50, 21432},   {60, 28892},
                               {70, 37562},  {72, 39442},   {73, 39999},   {100, 39999}};
    for (const auto& row : table)
        EXPECT_EQ(CallScript("scr_get_emax", {row[0]}).real(), row[1]) << "level " << row[0];
}

TEST_F(LevelsTest, CloneResetRefundsEveryLevelIntoTheReserve) {
    // Level 3 refunds the costs of levels 1 and 2: 2386 + 2484 = 4870.
    const double table[][2] = {{2, 2386}, {3, 4870}, {5, 10181}, {10, 26024}};
    for (const auto& row : table) {
        Skills({5, 23, 60, 88});
        SetAt("skill", 0, 7);
        SetGlobal("player_level", row[0]);
        // The old reserve of 999 appears in no expected result: the refund replaces it and is not
        // added to it.
        SetGlobal("player_reserve", 999);
        SetGlobal("player_energy", 321);
        SetGlobal("player_skillpoints", 3);
        // Raised to 9 so that the reset to 4 is visible.
        for (int i = 1; i <= 4; ++i) SetAt("player_stats", i, 9);
        ClearCalls();
        CallScript("scr_stat_reset");
        EXPECT_EQ(G("player_reserve"), row[1]) << "level " << row[0];
        EXPECT_EQ(G("player_energy"), 321);
        EXPECT_EQ(G("player_level"), 1);
        EXPECT_EQ(G("player_skillpoints"), 0);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(At("player_stats", i), 4);
        for (int i = 1; i <= 88; ++i)
            EXPECT_EQ(At("skill", i), i == 1 || i == 23 || i == 45 || i == 67 ? 1 : 0) << "skill " << i;
        EXPECT_EQ(At("skill", 0), 7) << "skill 0 is not touched";
        ASSERT_EQ(CallsOf("scr_popup").size(), 1u);
        EXPECT_EQ(CallsOf("scr_popup")[0].text, "CLONE RESET COMPLETE");
        EXPECT_EQ(CallsOf("scr_popup")[0].args[1], 16776960);
    }
}

TEST_F(LevelsTest, CloneResetAtLevelOneOrADamagedLevelOnlyShowsThePopup) {
    // Infinity and NaN cannot serve as the end of a level count, so the reset must leave reserve
    // and skills alone and still show its popup.
    for (double level : {1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Skills({5});
        SetGlobal("player_level", level);
        SetGlobal("player_reserve", 55);
        ClearCalls();
        CallScript("scr_stat_reset");
        EXPECT_EQ(G("player_reserve"), 55) << level;
        EXPECT_EQ(At("skill", 5), 1) << level;
        EXPECT_EQ(CallsOf("scr_popup").size(), 1u) << level;
    }
}

TEST_F(LevelsTest, CloneResetOfAHugeLevelSumsTheCappedLevelsAtOnce) {
    // Level 1e9 refunds the levels 1-72 plus every later level at the cap.
    SetGlobal("player_level", 75);
    CallScript("scr_stat_reset");
    const double upTo74 = G("player_reserve");
    double below73 = 0;
    for (int k = 1; k <= 72; ++k) below73 += CallScript("scr_get_emax", {k}).real();
    EXPECT_EQ(upTo74, below73 + 2 * 39999);
    SetGlobal("player_level", 1e9);
    CallScript("scr_stat_reset");
    // Levels 73 to 999999999 are 1e9 - 73 levels at the cap. The total is near 4e13, below 2^53,
    // so a double holds it exactly and EXPECT_EQ is fitting.
    EXPECT_EQ(G("player_reserve"), below73 + (1e9 - 73) * 39999);
    // With the debug log on a short capped run writes its lines and sums the same.
    SetGlobal("zdebug", 1);
    SetGlobal("player_level", 80);
    CallScript("scr_stat_reset");
    // Level 80 has seven capped levels behind it, 73 to 79.
    EXPECT_EQ(G("player_reserve"), below73 + 7 * 39999);
    SetGlobal("zdebug", 0);
}

TEST_F(LevelsTest, LevelUpScreenValuesFillThirteenEntries) {
    ZMObjectBase* screen = FirstInstance(obj::o_control);
    const double totals[] = {0, 1, 2, 3, 4};
    for (int i = 0; i <= 4; ++i) SetAt("player_statstot", i, totals[i]);
    for (int i = 1; i <= 4; ++i) SetAt("player_stats", i, 10 * i);
    SetGlobal("player_skillpoints", 6);
    SetGlobal("player_psimax", 330);
    SetGlobal("player_hpmax", 34);
    SetGlobal("player_level", 9);
    SetGlobal("player_energy", 100);
    SetGlobal("player_reserve", 23);
    CallScriptAs(screen, "scr_score_setval");
    const CValue val = InstanceValue(screen, "val");
    ASSERT_EQ(val.length(), 13);
    // Entry 0 is energy plus reserve, 100 + 23. The last four entries are 8 plus the attribute
    // totals 1 to 4, which gives 9 to 12; the attribute points 10 to 40 have no part in them.
    const double expected[] = {123, 10, 20, 30, 40, 9, 34, 330, 6, 9, 10, 11, 12};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(val[i].real(), expected[i]) << "entry " << i;
    // With the totals at 0 the last four entries fall to their base of 8.
    for (int i = 0; i <= 4; ++i) SetAt("player_statstot", i, 0);
    CallScriptAs(screen, "scr_score_setval");
    const CValue base = InstanceValue(screen, "val");
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(base[i].real(), 8);
}

}  // namespace
