// The Thermal Gate is playable: from the Clone Labs' side the scripted player
// walks out to the Reactor Zone and back, and from the Reactor Zone's side to
// the Clone Labs.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGateFrames = 900;

class ThermalGateWalkTest : public WalkTest {
protected:
    ThermalGateWalkTest() { m_untilHandOver = true; }
};

TEST_F(ThermalGateWalkTest, FromCloneLabsBothExitsAreReached) {
    for (int32_t exit : {5, 6})
        EXPECT_TRUE(Walk(rm::rm_stage_ionJump, {.from = rm::rm_stage_ionStart}, exit, kGateFrames)) << "to exit " << exit;
}

TEST_F(ThermalGateWalkTest, FromReactorZoneTheCloneLabsAreReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionJump, {.from = rm::rm_stage_ionSnake}, 5, kGateFrames));
}

}  // namespace
