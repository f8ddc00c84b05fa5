// The Dead End is playable: from the arrival back out to the Ice Ravine.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DeadEndWalkTest : public WalkTest {
protected:
    DeadEndWalkTest() { m_untilHandOver = true; }
};

TEST_F(DeadEndWalkTest, BackToTheIceRavine) {
    EXPECT_TRUE(Walk(rm::rm_stage_deadend, {.from = rm::rm_stage_ionWind}, 22, 300)) << "to the Ice Ravine";
}

}  // namespace
