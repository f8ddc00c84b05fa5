// The Icar Portal is playable: from the World Gates' arrival down the shaft to
// the Ice Ravine, from the Ice Ravine's arrival on to the Frozen Lab, and from
// the Frozen Lab's arrival back to the World Gates.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IcarPortalWalkTest : public WalkTest {
protected:
    IcarPortalWalkTest() { m_untilHandOver = true; }
};

TEST_F(IcarPortalWalkTest, FromTheWorldGatesDownToTheIceRavine) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_ionBiomes}, 11, 600)) << "to the Ice Ravine";
}

TEST_F(IcarPortalWalkTest, FromTheIceRavineToTheFrozenLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_ionWind}, 17, 400)) << "to the Frozen Lab";
}

TEST_F(IcarPortalWalkTest, FromTheFrozenLabBackToTheWorldGates) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_sky}, 3, 700)) << "to the World Gates";
}

}  // namespace
