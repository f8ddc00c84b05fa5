// Excavation is playable: from Steam Ravine's arrival over floor A and through the
// dig past the dormant boss to Core Factory, and from Core Factory's arrival back
// to Steam Ravine.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ExcavationWalkTest : public WalkTest {
protected:
    ExcavationWalkTest() { m_untilHandOver = true; }
};

TEST_F(ExcavationWalkTest, FromSteamRavineThroughTheDigToCoreFactory) {
    EXPECT_TRUE(Walk(rm::rm_stage_underground, {.from = rm::rm_stage_fall}, 49, 1200)) << "to Core Factory";
}

TEST_F(ExcavationWalkTest, FromCoreFactoryThroughTheDigToSteamRavine) {
    EXPECT_TRUE(Walk(rm::rm_stage_underground, {.from = rm::rm_stage_factory}, 48, 1200)) << "to Steam Ravine";
}

}  // namespace
