// Mechanism is crossed along its floor both ways: from the Waste Slopes arrival
// to the CereLab C exit and from the CereLab C arrival to the Waste Slopes exit.
// A player standing on either folded ladder's hatch by the top ledge opens it,
// and the hatch sets its flag.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class MechanismWalkTest : public WalkTest {
protected:
    MechanismWalkTest() { m_untilHandOver = true; }
};

TEST_F(MechanismWalkTest, TheFloorIsCrossedToEachExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_mechanism, {.from = rm::rm_stage_ladders}, 43, 700));
    EXPECT_TRUE(Walk(rm::rm_stage_mechanism, {.from = rm::rm_stage_ionPaxBrun}, 42, 700));
}

TEST_F(MechanismWalkTest, APlayerStandingOnEitherHatchOfTheTopLedgeOpensIt) {
    constexpr int32_t kMechanismStage = 38;
    constexpr double kNoone = -4, kPlayerHeight = 32, kHatchWidth = 16;
    const struct {
        int32_t code, flag;
    } hatches[] = {{24, 8}, {27, 9}};
    for (const auto& h : hatches) {
        SCOPED_TRACE(h.code);
        ASSERT_TRUE(Arrive(rm::rm_stage_mechanism, {.from = rm::rm_stage_ladders}));
        ZMObjectBase* hatch = RoomCode_Instance(h.code);
        ASSERT_NE(hatch, nullptr);
        const double x = Builtin(hatch, b_x).get().real(), y = Builtin(hatch, b_y).get().real();
        // Room for a player over the hatch: nothing solid there.
        EXPECT_EQ(CallBuiltin("collision_rectangle", {x, y - kPlayerHeight, x + kHatchWidth - 1, y - 1, obj::obj_184, 0, 0})
                      .real(),
                  kNoone)
            << "the hatch lies under something solid";
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < 90; ++i) {
            Builtin(player, b_x) = x + kHatchWidth / 2;
            Builtin(player, b_y) = y - 1;
            Builtin(player, b_vspeed) = 0;
            Run(1);
        }
        const CValue row = GlobalValue("stage_unlock")[kMechanismStage];
        EXPECT_EQ(CValue(row[h.flag]).real(), 1) << "the hatch did not open";
    }
}

}  // namespace
