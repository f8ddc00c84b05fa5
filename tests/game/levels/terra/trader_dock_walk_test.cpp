// Trader Dock is playable: from Cloud Gate's arrival the scripted player walks
// over to the trader's stands and back down the hatch to Cloud Gate.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class TraderDockWalkTest : public WalkTest {
protected:
    TraderDockWalkTest() { m_untilHandOver = true; }
};

TEST_F(TraderDockWalkTest, TheStandsAreReachedAndTheHatchLeadsBackToCloudGate) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionTrader, {.from = rm::rm_stage_ionRun}));
    const RoomPlacedInstance* stand = RoomCode_Record(2);
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(WalkTo(Goal{stand->x - 12.0, stand->y - 32.0, stand->x + 12.0, stand->y + 0.0, -1, "fixed stand"}, 400));
    EXPECT_TRUE(WalkToCode(0, 400)) << "down the hatch to Cloud Gate";
}

}  // namespace
