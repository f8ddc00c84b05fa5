// Moontrap is playable from each way in: the Moon Portal arrival leaves by the
// Moon Portal opening and the Orbit Lift arrival by the lift hall's exit; the
// key door holds the lift hall shut until its panel opens it. The moon chain
// test crosses the whole hall, through the opened key door.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class MoontrapWalkTest : public WalkTest {
protected:
    MoontrapWalkTest() { m_untilHandOver = true; }
};

TEST_F(MoontrapWalkTest, EachArrivalLeavesByTheExitBesideIt) {
    const struct {
        const char* what;
        int32_t from;
        int32_t exitCode;
    } walks[] = {
        {"Moon Portal back through the left opening", rm::rm_stage_ionToggle, 1},
        {"the Orbit Lift back through the right opening", rm::rm_stage_ionLiftMoon, 6},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        EXPECT_TRUE(Walk(rm::rm_stage_ionTower, {.from = w.from}, w.exitCode, 300)) << w.what;
    }
}

TEST_F(MoontrapWalkTest, TheKeyDoorHoldsTheLiftHallShut) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionTower, {.from = rm::rm_stage_ionLiftMoon}));
    const RoomPlacedInstance* door = RoomCode_Record(31);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(WalkToSide(-1, 150));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const BuiltinName x("x");
    EXPECT_GT(Builtin(player, x).get().real(), door->x + 16) << "the player got past the closed key door";
}

}  // namespace
