// Vare Rivi is playable: from its arrival in the hall the scripted player drops
// through the one-way cover of the floor's gap to the Wastelands below.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class VareRiviWalkTest : public WalkTest {
protected:
    VareRiviWalkTest() { m_untilHandOver = true; }
};

TEST_F(VareRiviWalkTest, TheExitIsReachedFromTheArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_minigame, {.from = rm::rm_stage_wasteland}, 0, 300)) << "to the Wastelands";
}

}  // namespace
