// Canyon Pass is playable: from Wind Valley's arrival the scripted player
// crosses the canyon over both mounds to Harvester VI, and Harvester VI's
// arrival leads out by its opening (the crossing back to Wind Valley is walked
// by the lower TERRA run).
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CanyonPassWalkTest : public WalkTest {
protected:
    CanyonPassWalkTest() { m_untilHandOver = true; }
};

TEST_F(CanyonPassWalkTest, TheCanyonIsCrossedAndEachArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionPassage, {.from = rm::rm_stage_ionSchlucht}, 1, 1300)) << "to Harvester VI";
    EXPECT_TRUE(Walk(rm::rm_stage_ionPassage, {.from = rm::rm_stage_ionVantrap}, 1, 200)) << "back to Harvester VI";
}

}  // namespace
