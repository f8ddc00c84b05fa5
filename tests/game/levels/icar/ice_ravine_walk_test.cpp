// The Ice Ravine is playable: from the ledge under the Icar Portal down and on
// to the Dead End, and from the Dead End's arrival up the ladder to the portal.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceRavineWalkTest : public WalkTest {
protected:
    IceRavineWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceRavineWalkTest, FromTheIcarPortalToTheDeadEnd) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionWind, {.from = rm::rm_stage_ionIcar}, 11, 700)) << "to the Dead End";
}

TEST_F(IceRavineWalkTest, FromTheDeadEndUpToTheIcarPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionWind, {.from = rm::rm_stage_deadend}, 10, 900)) << "to the Icar Portal";
}

}  // namespace
