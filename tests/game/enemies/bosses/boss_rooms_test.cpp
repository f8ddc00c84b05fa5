// The generated game: the second boss stands in the Production stage with its
// fists and head, and the ark and tech boss spawners wait in their stages.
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

TEST_F(BossRoomsTest, TheSpawnersWaitInTheSkyAndTechStages) {
    for (int32_t room : {rm::rm_stage_sky, rm::rm_stage_tech}) {
        SCOPED_TRACE(room);
        Enter(room);
        Run(30);
        const int32_t spawner = room == rm::rm_stage_sky ? obj::o_enemy_arkboss_spawn : obj::o_enemy_techboss_spawn;
        ZMObjectBase* s = FirstInstance(spawner);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(InstanceValue(s, "yy").real(), 496);
        EXPECT_EQ(InstanceCount(obj::o_enemy_arkboss) + InstanceCount(obj::o_enemy_techboss), 0);
    }
}

}  // namespace
