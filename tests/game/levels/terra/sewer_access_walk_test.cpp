// Sewer Access is playable: from the Root Vent ledge the scripted player goes
// down the stairs and over both channels to Sub Access, from Sub Access it
// drops down the drain to Ion Armory, from beside the drain it goes back
// to Sub Access, and from its ledge it steps into Root Vent. The high gallery's
// lift carries a player standing on either end of it.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class SewerAccessWalkTest : public WalkTest {
protected:
    SewerAccessWalkTest() { m_untilHandOver = true; }
};

TEST_F(SewerAccessWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionVent}, 1, 1200)) << "over the channels to Sub Access";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionDive}, 39, 300)) << "down the drain to Ion Armory";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionArmory}, 1, 300)) << "from the drain to Sub Access";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionLab}, 3, 200)) << "from the ledge to Root Vent";
}

TEST_F(SewerAccessWalkTest, TheGallerysLiftCarriesAPlayerStandingOnItsEnd) {
    constexpr int32_t kLiftCode = 8;
    constexpr double kEndOffset = 24;  // from the lift's middle, within its 64 px
    for (double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionVent}));
        ZMObjectBase* lift = RoomCode_Instance(kLiftCode);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(lift, nullptr);
        ASSERT_NE(player, nullptr);
        const double liftTop = Builtin(lift, b_y).get().real() - 8;
        Builtin(player, b_x) = Builtin(lift, b_x).get().real() + side * kEndOffset;
        Builtin(player, b_y) = liftTop - 1;
        Builtin(player, b_vspeed) = 0;
        Run(90);
        player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        const double feet = Builtin(player, b_bbox_bottom).get().real();
        const double top = Builtin(lift, b_bbox_top).get().real();
        EXPECT_LT(top, liftTop) << "the lift rises once stood on";
        EXPECT_NEAR(feet, top, 2) << "the player stands on the lift";
    }
}

}  // namespace
