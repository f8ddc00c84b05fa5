// Harvester V is playable: from Gaea Camp's arrival back out to Gaea Camp.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HarvesterFiveWalkTest : public WalkTest {
protected:
    HarvesterFiveWalkTest() { m_untilHandOver = true; }
};

TEST_F(HarvesterFiveWalkTest, FromGaeaCampBackToGaeaCamp) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionGaeaTrap, {.from = rm::rm_stage_ionGaeaCity}, 0, 300)) << "to Gaea Camp";
}

}  // namespace
