// Exo Prison is playable: from Neon City's arrival the scripted player goes
// round the teleporters (the west opening's up to the cellblock, the
// cellblock's down to the east ledge, the ledge's back to the west opening),
// landing on each next one, and walks out to Neon City.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ExoPrisonWalkTest : public WalkTest {
protected:
    ExoPrisonWalkTest() { m_untilHandOver = true; }
};

TEST_F(ExoPrisonWalkTest, TheTeleportersLeadUpToTheCellblockAndBackToTheExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLaser, {.from = rm::rm_stage_ionCity}));
    // Each teleporter puts the player onto the next one.
    const struct {
        int32_t from, to;
    } hops[] = {{9, 10}, {10, 19}, {19, 9}};
    for (const auto& hop : hops) {
        ASSERT_TRUE(TeleportAtCode(hop.from, 120)) << "to teleporter " << hop.from;
        ASSERT_TRUE(StandsOnCode(hop.to)) << "from teleporter " << hop.from;
    }
    EXPECT_TRUE(WalkToCode(7, 200)) << "out to Neon City";
}

}  // namespace
