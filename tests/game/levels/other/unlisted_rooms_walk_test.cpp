// TEST AREA and the backup basin are playable: from the arrival the scripted
// player crosses TEST AREA's step to the Energy Flux exit, and walks the
// basin's walkway to either Ion Drain exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class UnlistedRoomsWalkTest : public WalkTest {
protected:
    UnlistedRoomsWalkTest() { m_untilHandOver = true; }
};

TEST_F(UnlistedRoomsWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_test, {}, 0, 700)) << "to Energy Flux";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBackup, {.from = rm::rm_stage_ionFall}, 0, 300)) << "left, to the Ion Drain";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBackup, {.from = rm::rm_stage_ionFall}, 1, 700)) << "right, to the Ion Drain";
}

}  // namespace
