// The World Gates are playable: from the east arrival (Byron Sim, the Reactor
// Zone) the scripted player crosses the hall to the Bit Shop, from the Bit
// Shop's arrival to Byron Sim, and from a gate's arrival out to Byron Sim. (The world gates take a
// player who holds up in them; the room code test checks their settings.)
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "engine/code/script_api.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGatesFrames = 800;

class WorldGatesWalkTest : public WalkTest {
protected:
    WorldGatesWalkTest() { m_untilHandOver = true; }
};

TEST_F(WorldGatesWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionSnake}, 23, kGatesFrames)) << "to the Bit Shop";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionStore}, 32, kGatesFrames)) << "to Byron Sim";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionDark}, 32, kGatesFrames)) << "from gate 2";
}

}  // namespace

namespace {

// The three floor switches stand on the hall's floor: entering holds none of
// them down and leaves gate 2's flag 2 alone; the player standing on one holds
// it down, and one of the three does not open the gate.
TEST_F(WorldGatesWalkTest, TheFloorSwitchesAreUpOnEntryAndGoDownUnderThePlayer) {
    constexpr int32_t kSwitches[] = {8, 11, 12};
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionLab}));
    Run(60);
    auto flag2 = [] {
        const CValue row = GlobalValue("stage_unlock")[73];
        return row.isArray() ? row[2].real() : 0;
    };
    for (int32_t n : kSwitches) {
        ZMObjectBase* plate = RoomCode_Instance(n);
        ASSERT_NE(plate, nullptr) << n;
        static const BuiltinName index("image_index");
        EXPECT_EQ(Builtin(plate, index).get().real(), 0) << "switch " << n << " is up";
    }
    EXPECT_EQ(flag2(), 0) << "gate 2 stays shut";
    ZMObjectBase* first = RoomCode_Instance(kSwitches[0]);
    Goal on = ExitGoal(first);
    on.destination = -1;
    on.top -= 8;
    on.what = "the first switch";
    ASSERT_TRUE(WalkTo(on, 300));
    Run(20);
    static const BuiltinName index("image_index");
    EXPECT_EQ(Builtin(first, index).get().real(), 1) << "down under the player";
    EXPECT_EQ(flag2(), 0) << "one switch of three";
}

}  // namespace
