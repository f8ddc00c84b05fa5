// Exploration of the current planet and the overall completion percentage.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/world/world_fixture.h"

namespace {

// Marks stages, bosses, unlocks, drops and keys in the global tables and compares two results: the
// share of the current planet's stages visited, and the completion points of the whole game as a
// percentage. Visit is shared with the completion tests derived from this fixture. Marks add up
// within a test, so the planet checks also show that visits made elsewhere do not count for the
// planet in planet_id.
class ProgressTest : public WorldTest {
protected:
    static void Visit(std::initializer_list<int> stages) {
        for (int s : stages) SetAt("stage_visited", s, 1);
    }
};

// These 31 stages are the whole list for planet 1, so visiting them all gives exactly 100.
const std::vector<int> kTerra = {55, 60, 61, 62, 64, 65, 66, 67, 68, 69, 72, 73, 74, 75, 76, 77,
                                 78, 80, 81, 82, 83, 84, 85, 86, 87, 88, 90, 91, 94, 122, 123};
// Only 30 stages against a divisor of 31, so planet 4 tops out at about 96.8 percent.
const std::vector<int> kPax = {1,  4,  5,  7,  9,  10, 11, 13, 14, 15, 18, 24, 25,  32,  34,
                               38, 39, 40, 41, 42, 47, 48, 50, 52, 53, 56, 57, 100, 108, 117};

TEST_F(ProgressTest, PlanetExploration) {
    SetGlobal("planet_id", 1);
    EXPECT_EQ(Script("scrProgressPlanet"), 0);
    // The first 25 entries suffice for a partial value: 25 / 31 is about 80.6 percent.
    for (size_t i = 0; i < 25; ++i) SetAt("stage_visited", kTerra[i], 1);
    EXPECT_NEAR(Script("scrProgressPlanet"), 25.0 / 31 * 100, 1e-9);
    for (int s : kTerra) SetAt("stage_visited", s, 1);
    EXPECT_EQ(Script("scrProgressPlanet"), 100);

    SetGlobal("planet_id", 4);
    for (int s : kPax) SetAt("stage_visited", s, 1);
    EXPECT_NEAR(Script("scrProgressPlanet"), 30.0 / 31 * 100, 1e-9) << "PAX divides by 31";

    SetGlobal("planet_id", 6);
    Visit({70});
    EXPECT_NEAR(Script("scrProgressPlanet"), 100.0 / 7, 1e-9);

    // A planet id without a stage list gives 0, also with many stages visited, and must not divide
    // by zero.
    for (double planet : {7.0, 0.0, 8.0}) {
        SetGlobal("planet_id", planet);
        EXPECT_EQ(Script("scrProgressPlanet"), 0) << planet;
    }

    // Stages in no planet's list.
    SetGlobal("planet_id", 5);
    // TERRA, PAX and stage 70 are still marked from above, so the zeros for planets 5 and 2 cover
    // those visits as well.
    Visit({8, 58, 101, 0});
    EXPECT_EQ(Script("scrProgressPlanet"), 0);
    SetGlobal("planet_id", 2);
    EXPECT_EQ(Script("scrProgressPlanet"), 0);
    Visit({51});
    EXPECT_NEAR(Script("scrProgressPlanet"), 100.0 / 14, 1e-9) << "VR Space CC counts for GAEA PRIME";
}

// Builds game states whose point totals lie next to a percentage boundary. The complete game is
// worth 422 points and the result is rounded down, so a single visit, worth one point, is enough
// to change the outcome. CompleteAll fills the tables and a test then takes away or adds single
// entries, while VisitCount sets an exact number of visits.
class CompletionTest : public ProgressTest {
protected:
    // Everything of a complete game but what the test leaves out.
    static void CompleteAll() {
        // Starts at 1 because stage 0 earns nothing; the artifact and teleport loops below leave
        // out index 0 for the same reason.
        for (int s = 1; s <= 123; ++s) SetAt("stage_visited", s, 1);
        for (int b = 1; b <= 23; ++b) SetAt("stage_boss", b, 1);
        SetAt("stage_unlock", 93, 2, 1);
        SetAt("stage_unlock", 72, 1, 1);
        SetAt("stage_unlock", 40, 3, 1);
        for (int stage : {78, 89, 108, 103}) SetAt("stage_drop", stage, 1, 1);
        const int kodama[27][2] = {{6, 10},  {12, 11}, {16, 7},  {17, 11}, {22, 12}, {24, 12}, {26, 6},
                                   {29, 6},  {30, 6},  {31, 12}, {40, 4},  {53, 7},  {65, 5},  {74, 1},
                                   {80, 5},  {87, 2},  {93, 5},  {109, 6}, {112, 4}, {113, 1}, {114, 1},
                                   {115, 1}, {116, 1}, {117, 3}, {118, 3}, {120, 5}, {123, 2}};
        for (const auto& k : kodama) SetAt("stage_drop", k[0], k[1], 1);
        // A key is worth 20 points, so four give 80 of the 422.
        SetGlobal("player_key", 4);
        // Five harvesters; the one at stage 116 is left out so that a test can add it as a sixth.
        for (int stage : {87, 113, 114, 117, 115}) SetAt("stage_unlock", stage, 1, 1);
        for (int k = 1; k <= 10; ++k) SetAt("stage_unlock", 94, k, 1);
        for (int p = 1; p <= 6; ++p) SetAt("player_teleport", p, 1);
    }
    // Stages 1 to n visited, the others not.
    static void VisitCount(int n) {
        // Writing 0 past n lets a test go from a larger count to a smaller one.
        for (int s = 1; s <= 123; ++s) SetAt("stage_visited", s, s <= n ? 1 : 0);
    }
};

TEST_F(CompletionTest, PointsOverTheCompleteGame) {
    SetGlobal("player_key", 0);
    EXPECT_EQ(Script("scr_get_progress"), 0);
    VisitCount(1);
    // One point of 422 is 0.24 percent, rounded down to 0.
    EXPECT_EQ(Script("scr_get_progress"), 0);
    // 210 and 211 of 422 points: four keys, ten artifacts and 90 or 91 visits.
    SetGlobal("player_key", 4);  // 80
    for (int k = 1; k <= 10; ++k) SetAt("stage_unlock", 94, k, 1);  // 40
    VisitCount(90);  // 210
    // 210 / 422 is 49.76 percent and still gives 49; one more visit makes exactly half.
    EXPECT_EQ(Script("scr_get_progress"), 49);
    VisitCount(91);  // 211
    EXPECT_EQ(Script("scr_get_progress"), 50);

    CompleteAll();
    EXPECT_EQ(Script("scr_get_progress"), 100);
    SetAt("stage_visited", 5, 0);  // 421
    EXPECT_EQ(Script("scr_get_progress"), 99);
    SetGlobal("player_key", 5);
    // 421 + 20 = 441 points would be 104 percent, so the result is capped at 100.
    EXPECT_EQ(Script("scr_get_progress"), 100) << "a fifth key makes up for the visit";
}

TEST_F(CompletionTest, SixHarvestersEarnAsFiveAndUncountedFlagsEarnNothing) {
    CompleteAll();
    // Starting a single point short makes the check sharp: if any of the extra flags below earned
    // a point, the result would turn from 99 to 100.
    SetAt("stage_visited", 5, 0);  // 421
    SetAt("stage_unlock", 116, 1, 1);  // a sixth harvester
    EXPECT_EQ(Script("scr_get_progress"), 99);
    SetAt("stage_visited", 0, 1);
    SetAt("stage_unlock", 94, 0, 1);
    SetAt("player_teleport", 7, 1);
    SetAt("player_teleport", 0, 1);
    EXPECT_EQ(Script("scr_get_progress"), 99);
}

}  // namespace
