// Harvester IV is left by its one exit, back to the Mech Deck, from its arrival.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HarvesterIVWalkTest : public WalkTest {
protected:
    HarvesterIVWalkTest() { m_untilHandOver = true; }
};

TEST_F(HarvesterIVWalkTest, FromTheMechDeckArrivalTheMechDeckExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionPaxTrap, {.from = rm::rm_stage_mech}, 0, 300));
}

}  // namespace
