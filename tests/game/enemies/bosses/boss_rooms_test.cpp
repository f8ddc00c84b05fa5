// The generated game: the second boss stands in the Production stage with its
// fists and head, the ark, tech and T-boss spawners wait in their stages, the
// ark arena is marked out, the Enigma waits in the Temple of Ai with its body,
// and the tank boss's room holds its two switch-fired guns.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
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

TEST_F(BossRoomsTest, TheArkArenaIsMarkedOutForTheDisc) {
    Enter(rm::rm_stage_sky);
    Run(3);
    ZMObjectBase* disc =
        Instance_Find(CallBuiltin("instance_create_depth", {640, 400, 0, obj::o_arkboss_weapon}).toInt());
    ASSERT_NE(disc, nullptr);
    const CValue anker = InstanceValue(disc, "anker");
    EXPECT_EQ(anker[0].real(), 416);
    EXPECT_EQ(anker[1].real(), 240);
    EXPECT_EQ(anker[2].real(), 864);
    EXPECT_EQ(anker[3].real(), 528);
}

TEST_F(BossRoomsTest, TheEnigmaWaitsInTheTempleWithItsBodyShieldAndBlades) {
    Enter(rm::rm_stage_ionFinale);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::objBossEnigma), 1);
    EXPECT_EQ(InstanceCount(obj::objBossEnigmaBody), 1);
    EXPECT_EQ(InstanceCount(obj::objBossEnigmaShield), 1);
    EXPECT_EQ(InstanceCount(obj::o_stage_spikes), 4);
    ZMObjectBase* head = FirstInstance(obj::objBossEnigma);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(InstanceValue(head, "phase").real(), 0);  // under the floor until hit
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, TheTankBossRoomsGunsFireOnlyWhenTheirSlotIsRaised) {
    Enter(rm::rm_stage_emperor);
    Run(3);
    ASSERT_EQ(InstanceCount(obj::o_boss_trigun), 2);
    const CValue stage = GlobalValue("stage_id");
    Run(60);
    EXPECT_EQ(InstanceCount(obj::obj_44), 0);
    CValue unlock = GlobalValue("stage_unlock");
    CValue row = unlock[stage.toInt()];
    row[6] = 1;
    unlock[stage.toInt()] = row;
    SetGlobal("stage_unlock", unlock);
    Run(40);
    EXPECT_EQ(InstanceCount(obj::obj_44), 0);
    Run(1);
    ASSERT_EQ(InstanceCount(obj::obj_44), 1);
    ZMObjectBase* shot = FirstInstance(obj::obj_44);
    EXPECT_EQ(Builtin(shot, BuiltinName("x")).get().real(), 560);
    const CValue after = GlobalValue("stage_unlock");
    const CValue cells = after[stage.toInt()];
    EXPECT_EQ(cells[6].real(), 0);
}

}  // namespace
