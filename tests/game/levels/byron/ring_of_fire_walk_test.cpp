// Ring of Fire is playable: from Core Factory's arrival back out to Core Factory.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class RingOfFireWalkTest : public WalkTest {
protected:
    RingOfFireWalkTest() { m_untilHandOver = true; }
};

TEST_F(RingOfFireWalkTest, FromCoreFactoryBackToCoreFactory) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByBoss, {.from = rm::rm_stage_factory}, 0, 300)) << "to Core Factory";
}

}  // namespace
