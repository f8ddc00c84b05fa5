// The Wastelands are playable: from the Main Gate's arrival the scripted player
// crosses the walkway over the swamp, past the waiting boss, to CereLab B; from
// CereLab B's arrival it climbs the ladder up to Vare Rivi; and from Vare Rivi's
// arrival it crosses back west to the Main Gate.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WastelandsWalkTest : public WalkTest {
protected:
    WastelandsWalkTest() { m_untilHandOver = true; }
};

TEST_F(WastelandsWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_gateway}, 15, 800)) << "to CereLab B";
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_ionBrun2}, 21, 500)) << "to Vare Rivi";
    EXPECT_TRUE(Walk(rm::rm_stage_wasteland, {.from = rm::rm_stage_minigame}, 14, 800)) << "to the Main Gate";
}

}  // namespace
