// The Kruger Lab is playable: from Constructor's side the scripted player
// crosses the hall to Byron Sim, from Byron Sim's side to Constructor, and the
// player who comes up the well from CereLab A goes back down it. A player
// standing on the hatch by the east top ledge opens its folded ladder.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kKrugerFrames = 800;

class KrugerLabWalkTest : public WalkTest {
protected:
    KrugerLabWalkTest() { m_untilHandOver = true; }
};

TEST_F(KrugerLabWalkTest, EveryExitIsReachedAndEveryArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionRuins}, 19, kKrugerFrames)) << "to Byron Sim";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionPurple}, 13, kKrugerFrames)) << "to Constructor";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionBrunnen}, 17, kKrugerFrames)) << "to CereLab A";
}

TEST_F(KrugerLabWalkTest, APlayerStandingOnEachFoldedLaddersHatchOpensIt) {
    constexpr double kNoone = -4, kPlayerHeight = 32, kHatchWidth = 16;
    const struct {
        int32_t code, flag;
    } hatches[] = {{21, 3}};
    for (const auto& h : hatches) {
        SCOPED_TRACE(h.code);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionPurple}));
        ZMObjectBase* hatch = RoomCode_Instance(h.code);
        ASSERT_NE(hatch, nullptr);
        const double x = Builtin(hatch, b_x).get().real(), y = Builtin(hatch, b_y).get().real();
        EXPECT_EQ(
            CallBuiltin("collision_rectangle", {x, y - kPlayerHeight, x + kHatchWidth - 1, y - 1, obj::obj_184, 0, 0}).real(),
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
        const CValue row = GlobalValue("stage_unlock")[74];
        EXPECT_EQ(CValue(row[h.flag]).real(), 1) << "the hatch did not open";
    }
}

}  // namespace
