// CereLab A is playable: with the puzzle solved the scripted player comes down
// from Kruger Lab, walks through the lab and the opened door to the fountain and
// climbs back up the shaft to Kruger Lab.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kCereLabStage = 78;

class CereLabAWalkTest : public WalkTest {
protected:
    CereLabAWalkTest() { m_untilHandOver = true; }
    // The puzzle solved: link 1 of the stage set, which opens the fountain chamber.
    static void CereLabPuzzleSolved() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kCereLabStage ? CValue(unlock[kCereLabStage]) : CValue();
        row[1] = 1;
        unlock[kCereLabStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(CereLabAWalkTest, TheFountainIsReachedAndTheShaftLeadsBack) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBrunnen, {.from = rm::rm_stage_ionCharger, .progress = &CereLabPuzzleSolved}));
    const RoomPlacedInstance* fountain = RoomCode_Record(1);
    ASSERT_NE(fountain, nullptr);
    EXPECT_TRUE(WalkTo({fountain->x - 16.0, fountain->y - 47.0, fountain->x + 16.0, fountain->y + 0.0, -1, "fountain"},
                       600))
        << "through the lab to the fountain";
    EXPECT_TRUE(WalkToCode(0, 900)) << "back up to Kruger Lab";
}

}  // namespace
