// The Constructor is playable: from Kruger Lab the scripted player crosses the
// hall to Ion Station; each arrival's own exit is beside it (the hall is long:
// one crossing keeps the test short).
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

// The hall is some 1950 px long: about 1000 frames of running.
constexpr int kConstructorFrames = 1400;

class ConstructorWalkTest : public WalkTest {
protected:
    ConstructorWalkTest() { m_untilHandOver = true; }
};

TEST_F(ConstructorWalkTest, TheHallIsCrossedFromKrugerLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionRuins, {.from = rm::rm_stage_ionCharger}, 3, kConstructorFrames))
        << "to Ion Station";
    EXPECT_TRUE(Walk(rm::rm_stage_ionRuins, {.from = rm::rm_stage_ionCharger}, 10, 200)) << "back to Kruger Lab";
    EXPECT_TRUE(Walk(rm::rm_stage_ionRuins, {.from = rm::rm_stage_ionLab}, 3, 200)) << "back to Ion Station";
}

}  // namespace
