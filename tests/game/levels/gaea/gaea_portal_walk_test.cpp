// Gaea Portal is playable: from the portal's arrival the scripted player walks
// west to the Acid Den, from the Acid Den's arrival it crosses the whole hall to
// the Terraformer, and from the east arrival it steps out to the Terraformer.
// (The portal back to the World Gates takes a player who holds up in it; the room
// code test checks its settings.)
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class GaeaPortalWalkTest : public WalkTest {
protected:
    GaeaPortalWalkTest() { m_untilHandOver = true; }
};

TEST_F(GaeaPortalWalkTest, EveryExitIsReachedAndEveryArrivalLeads) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBiomes}, 20, 400)) << "portal to Acid Den";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionToxic}, 1, 1300)) << "Acid Den to Terraformer";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBot}, 1, 200)) << "east arrival to Terraformer";
}

}  // namespace
