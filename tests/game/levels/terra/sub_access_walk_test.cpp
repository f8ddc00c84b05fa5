// Sub Access is playable: from Ion Drain's arrival the scripted player crosses
// the drain to Sewer Access, from Sewer Access it drops down the drain to Sub
// Floor, and from Sub Floor's arrival it climbs the hatch up to Ion Drain.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SubAccessWalkTest : public WalkTest {
protected:
    SubAccessWalkTest() { m_untilHandOver = true; }
};

TEST_F(SubAccessWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionDive, {.from = rm::rm_stage_ionFall}, 18, 400)) << "to Sewer Access";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDive, {.from = rm::rm_stage_ionSewer}, 3, 300)) << "to Sub Floor";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDive, {.from = rm::rm_stage_ionSink}, 1, 900)) << "to Ion Drain";
}

}  // namespace
