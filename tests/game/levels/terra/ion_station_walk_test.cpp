// The Ion Station is playable: each of its four exits is reached from a
// neighbouring arrival, and each arrival leads out. A player standing on the
// hatch of either folded ladder at the mezzanine's ends opens it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kStationFrames = 900;

class IonStationWalkTest : public WalkTest {
protected:
    IonStationWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_ionLab, {.from = from}, exit, kStationFrames);
    }
};

TEST_F(IonStationWalkTest, EveryExitIsReachedAndEveryArrivalLeadsOut) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionRuins, 23)) << "from Constructor back to Constructor";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionLadders, 12)) << "from Drone Tunnel up the hatch";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionRun, 11)) << "from Cloud Gate back to Cloud Gate";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionBoss, 22)) << "from Cargo Lift down the shaft";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionBiomes, 22)) << "from World Gates to Cargo Lift";
}

TEST_F(IonStationWalkTest, APlayerStandingOnEachFoldedLaddersHatchOpensIt) {
    constexpr double kNoone = -4, kPlayerHeight = 32, kHatchWidth = 16;
    const struct {
        int32_t code, flag;
    } hatches[] = {{57, 9}, {83, 12}};
    for (const auto& h : hatches) {
        SCOPED_TRACE(h.code);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionLab, {.from = rm::rm_stage_ionBiomes}));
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
        const CValue row = GlobalValue("stage_unlock")[66];
        EXPECT_EQ(CValue(row[h.flag]).real(), 1) << "the hatch did not open";
    }
}

}  // namespace
