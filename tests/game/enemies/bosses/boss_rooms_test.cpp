// The generated game: the second boss stands in the Production stage with its
// fists and head, and the ark, tech and T-boss spawners wait in their stages.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class BossRoomsTest : public RunningGameTest {};

TEST_F(BossRoomsTest, TheSecondBossStandsInProductionWithItsParts) {
    Enter(rm::rm_stage_industrial);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::o_enemy_boss2), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_boss2_fists), 2);
    EXPECT_EQ(InstanceCount(obj::o_enemy_boss2_head), 1);
    ZMObjectBase* body = FirstInstance(obj::o_enemy_boss2);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(InstanceValue(body, "ankerSet").real(), 1);
    EXPECT_EQ(InstanceValue(body, "xleft").real(), 320);
    EXPECT_EQ(InstanceValue(body, "xright").real(), 896);
    EXPECT_EQ(InstanceValue(body, "finale_cd").real(), 60);
}

TEST_F(BossRoomsTest, TheSpawnersWaitInTheSkyTechAndTowerStages) {
    struct Case {
        int32_t room, spawner;
    };
    for (const Case& c : {Case{rm::rm_stage_sky, obj::o_enemy_arkboss_spawn},
                          Case{rm::rm_stage_tech, obj::o_enemy_techboss_spawn},
                          Case{rm::rm_stage_tower, obj::o_enemy_tboss_spawn}}) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        Run(30);
        EXPECT_EQ(InstanceCount(c.spawner), 1);
        EXPECT_EQ(InstanceCount(obj::o_enemy_arkboss) + InstanceCount(obj::o_enemy_techboss) +
                      InstanceCount(obj::o_enemy_tboss),
                  0);
    }
}

}  // namespace
