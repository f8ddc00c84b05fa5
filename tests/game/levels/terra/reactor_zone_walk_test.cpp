// The Reactor Zone is playable: from the Thermal Gate side the scripted player
// crosses the snake's hall to World Gates, and from the right-hand arrival back.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kReactorFrames = 1200;

class ReactorZoneWalkTest : public WalkTest {
protected:
    ReactorZoneWalkTest() { m_untilHandOver = true; }
};

TEST_F(ReactorZoneWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSnake, {.from = rm::rm_stage_ionJump}, 20, kReactorFrames)) << "to World Gates";
    // From Moontrap only the right-hand arrival stays.
    EXPECT_TRUE(Walk(rm::rm_stage_ionSnake, {.from = rm::rm_stage_ionTower}, 1, kReactorFrames)) << "to Thermal Gate";
}

}  // namespace
