// Wildlands is playable: from Sub Zero's arrival over the bumps and under the
// ledges to Ice City, and from Ice City's arrival back to Sub Zero. The crates
// on the middle ledge's floor switches and the player on the last one open the
// vault's doors.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class WildlandsWalkTest : public WalkTest {
protected:
    WildlandsWalkTest() { m_untilHandOver = true; }
};

TEST_F(WildlandsWalkTest, FromSubZeroToIceCity) {
    EXPECT_TRUE(Walk(rm::rm_stage_wildlands, {.from = rm::rm_stage_ionSonic}, 70, 900)) << "to Ice City";
}

TEST_F(WildlandsWalkTest, FromIceCityToSubZero) {
    EXPECT_TRUE(Walk(rm::rm_stage_wildlands, {.from = rm::rm_stage_ionIcity}, 6, 900)) << "to Sub Zero";
}

TEST_F(WildlandsWalkTest, ThePlayerOnTheLastFloorSwitchOpensTheVault) {
    constexpr double kLastSwitchX = 520, kLedge = 303;
    ASSERT_TRUE(Arrive(rm::rm_stage_wildlands, {.from = rm::rm_stage_ionSonic}));
    for (int32_t door : {47, 53, 68}) ASSERT_NE(RoomCode_Instance(door), nullptr) << door;
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 20; ++i) {
        Builtin(player, b_x) = kLastSwitchX;
        Builtin(player, b_y) = kLedge;
        Builtin(player, b_vspeed) = 0;
        Run(1);
    }
    Run(60);  // the doors read their flag every 20 frames
    for (int32_t door : {47, 53, 68}) EXPECT_EQ(RoomCode_Instance(door), nullptr) << "door " << door << " is shut";
}

}  // namespace
