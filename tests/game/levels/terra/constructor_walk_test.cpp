// The Constructor is playable: from Kruger Lab the scripted player crosses the
// hall to Ion Station, and from the Ion Station side back to Kruger Lab.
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

TEST_F(ConstructorWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionRuins, {.from = rm::rm_stage_ionCharger}, 3, kConstructorFrames))
        << "to Ion Station";
    EXPECT_TRUE(Walk(rm::rm_stage_ionRuins, {.from = rm::rm_stage_ionLab}, 10, kConstructorFrames))
        << "to Kruger Lab";
}

}  // namespace
