// The Production is crossed from floor to floor: the player from the Flooded Lab walks
// the upper floor and drops by the steps and the middle floor to the gap over the Sub
// Dock exit, and the one up from the Sub Dock climbs the shaft's ladder to the hatch.
// With its flag set, the right ledge's shortcut ladder unfolds through the ledge's
// blocks under its hatch, out of the player's view too.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class ProductionWalkTest : public WalkTest {
protected:
    ProductionWalkTest() { m_untilHandOver = true; }
};

TEST_F(ProductionWalkTest, TheFloorsAreCrossedDownAndUp) {
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_lab}, 34, 900)) << "down to the Sub Dock";
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_underwater}, 33, 1200)) << "up to the Flooded Lab";
}

TEST_F(ProductionWalkTest, TheShortcutLadderBreaksTheBlocksUnderItsHatchOutOfView) {
    constexpr int32_t kProductionStage = 10, kShortcutFlag = 6, kHatchCode = 14;
    ASSERT_TRUE(Arrive(rm::rm_stage_industrial, {.from = rm::rm_stage_lab, .progress = [] {
                                                     CValue unlock = GlobalValue("stage_unlock");
                                                     CValue row = unlock[kProductionStage];
                                                     row[kShortcutFlag] = 1;
                                                     unlock[kProductionStage] = row;
                                                     SetGlobal("stage_unlock", unlock);
                                                 }}));
    ASSERT_NE(RoomCode_Instance(kHatchCode), nullptr);
    Run(150);  // the hatch opens and its first pieces slide down
    for (int32_t block : {56, 57}) EXPECT_EQ(RoomCode_Instance(block), nullptr) << "block " << block << " stays";
}

}  // namespace
