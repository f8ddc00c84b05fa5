// The Hyper Rail is crossed on its rail deck once the ship is beaten and the
// door before the Metal Abyss opening is open: from the Geo Notch's arrival to
// the Metal Abyss, and from the Metal Abyss's back to the Geo Notch.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kHyperRailStage = 59;

class HyperRailWalkTest : public WalkTest {
protected:
    HyperRailWalkTest() { m_untilHandOver = true; }
    // The ship's wreck has set flag 1: the door is open.
    static void HyperRailShipBeaten() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kHyperRailStage ? CValue(unlock[kHyperRailStage]) : CValue();
        row[1] = 1;
        unlock[kHyperRailStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(HyperRailWalkTest, FromTheGeoNotchToTheMetalAbyss) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionRoad, {.from = rm::rm_stage_transfer, .progress = &HyperRailShipBeaten}, 2, 600))
        << "to the Metal Abyss";
}

TEST_F(HyperRailWalkTest, FromTheMetalAbyssToTheGeoNotch) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionRoad, {.from = rm::rm_stage_pool, .progress = &HyperRailShipBeaten}, 3, 600))
        << "to the Geo Notch";
}

}  // namespace
