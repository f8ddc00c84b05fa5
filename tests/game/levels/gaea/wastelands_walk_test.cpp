// The Wastelands are playable: from Vare Rivi's arrival the scripted player crosses
// the walkway over the swamp, past the waiting boss, west to the Main Gate; from
// CereLab B's arrival it climbs the ladder up to Vare Rivi and walks out east to
// CereLab B; the Main Gate's arrival leads out by its opening. (The crossing east
// from the Main Gate is the first stretch of the Wastelands chain.)
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WastelandsWalkTest : public WalkTest {
protected:
    WastelandsWalkTest() { m_untilHandOver = true; }
};

TEST_F(WastelandsWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_minigame}, 14, 800)) << "to the Main Gate";
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_ionBrun2}, 21, 500)) << "to Vare Rivi";
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_ionBrun2}, 15, 200)) << "to CereLab B";
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_gateway}, 14, 200)) << "back to the Main Gate";
}

}  // namespace
