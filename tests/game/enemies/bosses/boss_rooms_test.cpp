// The generated game: the second boss stands in the Production stage with its
// fists and head; the ark, tech and T-boss spawners wait in their stages; the
// tank and the mirror boss's spawner wait in Dronetek HQ (gone once beaten),
// the fourth boss lies in the Excavation and the Visage waits in the Scout
// Rift and sits in its cell in the Exo Prison.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class BossRoomsTest : public RunningGameTest {
protected:
    static void Beaten(int32_t boss) {
        CValue flags = GlobalValue("stage_boss");
        flags[boss] = 1;
        SetGlobal("stage_boss", flags);
    }
    static double Slot(int32_t slot) {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[GlobalValue("stage_id").toInt()];
        return row.isArray() && slot < row.length() ? row[slot].real() : 0;
    }
};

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

TEST_F(BossRoomsTest, DronetekHqHoldsTheTankWithItsPartsAndTheWaitingMirrorSpawner) {
    Enter(rm::rm_stage_emperor);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::o_enemy_tankboss), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_tankhead), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_tankraupe), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror_spawner), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror), 0);
    ZMObjectBase* spawner = FirstInstance(obj::o_enemy_mirror_spawner);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(InstanceValue(spawner, "play").real(), 0);
    EXPECT_EQ(GlobalValue("killall").real(), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, WithTheMirrorBossBeatenItsSpawnerGoesAndClearsTheRoom) {
    Beaten(4);
    Enter(rm::rm_stage_emperor);
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror_spawner), 0);
    EXPECT_EQ(GlobalValue("killall").real(), 1);
    EXPECT_EQ(Slot(3), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, WithTheTankBeatenNoTankStandsAndItsDoorIsOpen) {
    Beaten(11);
    Enter(rm::rm_stage_emperor);
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_enemy_tankboss), 0);
    EXPECT_EQ(Slot(7), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror_spawner), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, TheFourthBossAndTheVisageWaitInTheirStages) {
    Enter(rm::rm_stage_underground);
    Run(30);
    ZMObjectBase* boss4 = FirstInstance(obj::o_enemy_boss4);
    ASSERT_NE(boss4, nullptr);
    const BuiltinName sprite("sprite_index");
    EXPECT_EQ(Builtin(boss4, sprite).get().real(), spr::spr_799);  // dormant
    Enter(rm::rm_stage_transit);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::objBossVisage), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, TheExoPrisonHoldsTheVisageInItsCell) {
    Enter(rm::rm_stage_ionLaser);
    Run(30);
    ZMObjectBase* visage = FirstInstance(obj::objBossVisage);
    ASSERT_NE(visage, nullptr);
    const BuiltinName x("x"), y("y");
    EXPECT_EQ(Builtin(visage, x).get().real(), 1088);
    EXPECT_EQ(Builtin(visage, y).get().real(), 760);
    EXPECT_EQ(InstanceValue(visage, "ammotype").real(), -4);
    EXPECT_EQ(InstanceValue(visage, "iamboss").real(), 0);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
