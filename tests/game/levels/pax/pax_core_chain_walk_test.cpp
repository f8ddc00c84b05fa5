// A run through the first stages of PAX in a chain: the player who comes down from the
// Clone Center into the Storage Hub walks out to the Bay Garage, on through the City
// Road to the Road Hunter, each room changing as its exit says and each arrival
// bringing the player in beside the exit it came through.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class PaxCoreChainWalkTest : public WalkTest {
protected:
    // After a room change: waits until the player stands in the new room.
    testing::AssertionResult PaxChainLand(int32_t room) {
        for (int frame = 0; frame < 240; ++frame) {
            SetGlobal("mouselock", 0);
            SetGlobal("loading", 0);
            SetGlobal("player_hp", GlobalValue("player_hpmax"));
            ZMObjectBase* player = FirstInstance(obj::o_player);
            if (Run_CurrentRoomIndex() == room && player != nullptr && InstanceValue(player, "ground").real() > 0)
                return testing::AssertionSuccess();
            Run(1);
        }
        return testing::AssertionFailure() << "the player did not land in room " << room;
    }
    static double PaxChainPlayerX() {
        const BuiltinName x("x");
        ZMObjectBase* player = FirstInstance(obj::o_player);
        return player ? Builtin(player, x).get().real() : -1;
    }
};

TEST_F(PaxCoreChainWalkTest, FromTheStorageHubToTheRoadHunter) {
    const struct {
        int32_t room, exit, next;
        double arrivalX;  // where the next room's arrival stands
    } steps[] = {
        {rm::rm_stage_cave, 79, rm::rm_stage_garage, 128},
        {rm::rm_stage_garage, 16, rm::rm_stage_road, 128},
        {rm::rm_stage_road, 14, rm::rm_stage_roboss, 256},
    };
    ASSERT_TRUE(Arrive(rm::rm_stage_cave, {.from = rm::rm_stage_start}));
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "from room " << s.room << " by code " << s.exit);
        ASSERT_TRUE(WalkToCode(s.exit, 1000));
        ASSERT_TRUE(PaxChainLand(s.next));
        EXPECT_EQ(GlobalValue("stage_prev").real(), s.room);
        EXPECT_NEAR(PaxChainPlayerX(), s.arrivalX, 16) << "the arrival by the way in";
        EXPECT_GT(InstanceCount(obj::o_enemy_v1) + InstanceCount(obj::o_enemy_drone) +
                      InstanceCount(obj::o_enemy_rotaboss),
                  0)
            << "the room shows its enemies";
    }
}

}  // namespace
