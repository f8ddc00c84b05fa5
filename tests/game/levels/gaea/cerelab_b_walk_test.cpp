// CereLab B is playable: with the fountain woken the scripted player comes in from
// the Wastelands, crosses the lever's dais to the fountain, uses it, and walks back
// out to the Wastelands.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kCereLabBWalkStage = 89;

class CereLabBWalkTest : public WalkTest {
protected:
    CereLabBWalkTest() { m_untilHandOver = true; }
    // The lever pulled: link 1 of the stage set, which wakes the fountain.
    static void CereLabBLeverPulled() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row =
            unlock.isArray() && unlock.length() > kCereLabBWalkStage ? CValue(unlock[kCereLabBWalkStage]) : CValue();
        row[1] = 1;
        unlock[kCereLabBWalkStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    static double CereLabBFountainUsed() {
        const CValue drops = GlobalValue("stage_drop");
        const CValue row = drops.isArray() && drops.length() > kCereLabBWalkStage ? CValue(drops[kCereLabBWalkStage]) : CValue();
        return row.isArray() && row.length() > 1 ? row[1].real() : 0;
    }
};

TEST_F(CereLabBWalkTest, TheFountainIsReachedAndTheWayLeadsBack) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBrun2, {.from = rm::rm_stage_wasteland, .progress = &CereLabBLeverPulled}));
    const RoomPlacedInstance* fountain = RoomCode_Record(1);
    ASSERT_NE(fountain, nullptr);
    EXPECT_TRUE(WalkTo({fountain->x - 16.0, fountain->y - 47.0, fountain->x + 16.0, fountain->y + 0.0, -1, "fountain"},
                       600))
        << "over the dais to the fountain";
    Run(60);
    EXPECT_EQ(CereLabBFountainUsed(), 1) << "the fountain, woken and touched, is spent";
    EXPECT_TRUE(WalkToCode(0, 600)) << "back to the Wastelands";
}

}  // namespace
