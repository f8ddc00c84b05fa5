// Sub Floor is playable: from Sub Access's arrival the scripted player crosses
// the floor to Root Vent, and from Root Vent's arrival it climbs the shaft up to
// Sub Access.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SubFloorWalkTest : public WalkTest {
protected:
    SubFloorWalkTest() { m_untilHandOver = true; }
};

TEST_F(SubFloorWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSink, {.from = rm::rm_stage_ionDive}, 2, 600)) << "to Root Vent";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSink, {.from = rm::rm_stage_ionVent}, 1, 1100)) << "to Sub Access";
}

}  // namespace
