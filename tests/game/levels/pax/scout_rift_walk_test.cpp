// Scout Rift is left by each of its exits from the arrival beside it: the
// Mech Deck exit from the Mech Deck arrival on the upper right ledge, the Sub
// Dock exit (a one-way link) from the arrival on the rift's floor. The beaten
// Visage's unlocks set the flag that lights the lamp by the Mech Deck exit.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class ScoutRiftWalkTest : public WalkTest {
protected:
    ScoutRiftWalkTest() { m_untilHandOver = true; }
};

TEST_F(ScoutRiftWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_mech}, 1, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_underwater}, 3, 300));
}

TEST_F(ScoutRiftWalkTest, TheBeatenVisageLightsTheLampByTheMechDeckExit) {
    constexpr int32_t kScoutRiftStage = 47, kLampFlag = 4, kLampCode = 39, kVisage = 18;
    for (double beaten : {0.0, 1.0}) {
        SCOPED_TRACE(beaten);
        ASSERT_TRUE(Arrive(rm::rm_stage_transit, {.from = rm::rm_stage_mech, .progress = [beaten] {
                                                      CValue bosses = GlobalValue("stage_boss");
                                                      bosses[kVisage] = beaten;
                                                      SetGlobal("stage_boss", bosses);
                                                  }}));
        Run(30);
        const CValue row = GlobalValue("stage_unlock")[kScoutRiftStage];
        EXPECT_EQ(CValue(row[kLampFlag]).real(), beaten) << "the boss's unlocks set the lamp's flag";
        ZMObjectBase* lamp = RoomCode_Instance(kLampCode);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(Builtin(lamp, b_image_index).get().real(), beaten) << "the lamp shows it";
    }
}

}  // namespace
