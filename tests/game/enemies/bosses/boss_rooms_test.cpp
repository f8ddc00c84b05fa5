// The generated game: the second boss stands in the Production stage with its
// fists and head, the ark, tech and T-boss spawners wait in their stages, the
// swamp boss waits in the wasteland with its fists, the eye boss in Vulcan
// Heat with its shields and guns, and the icebreaker low in its stage; the
// purple boss waits with its balls in Byron Sim and rises when the player
// comes near, the ship comes down over Hyper Rail with its tanks and the big
// bot hangs over Ring of Fire, and the bot boss in Terraformer drops its arms
// on a player who comes below it; the tank and the mirror boss's spawner wait
// in Dronetek HQ (gone once beaten), the fourth boss lies in the Excavation
// and the Visage waits in the Scout Rift and sits in its cell in the Exo
// Prison; the ark arena is marked out, the Enigma waits in the Temple of Ai
// with its body, and the tank boss's room holds its two switch-fired guns; the
// Onibi waits in Byron Portal's arena and the fish boss in Ice Water, and their
// ends open what they guard.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class BossRoomsTest : public RunningGameTest {
protected:
    static double Real(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    static std::vector<ZMObjectBase*> All(int32_t object) {
        std::vector<ZMObjectBase*> all;
        for (int32_t i = 0; i < InstanceCount(object); ++i)
            all.push_back(Instance_Find(CallBuiltin("instance_find", {object, i}).toInt()));
        return all;
    }
    // Play runs: nothing loads, and the unfocused test window's pause is lifted.
    static void Ready() {
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
    }
    static void SetBossBeaten(int32_t id) {
        CValue beaten = GlobalValue("stage_boss");
        beaten[id] = 1;
        SetGlobal("stage_boss", beaten);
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

TEST_F(BossRoomsTest, TheSwampEyeAndIcebreakerBossesStandInTheirStagesWithTheirParts) {
    struct Case {
        int32_t room, boss, bossId;
        std::vector<std::pair<int32_t, int32_t>> parts;  // object, count
    };
    const Case cases[] = {
        {rm::rm_stage_wasteland, obj::o_enemy_swampboss, 9, {{obj::o_enemy_swampboss_fists, 2}}},
        {rm::rm_stage_inside, obj::o_enemy_eyeboss, 12,
         {{obj::o_enemy_eyeboss_shield, 4}, {obj::o_enemy_eyeboss_las, 2}}},
        {rm::rm_stage_ionIcebreaker, obj::objBossIcebreaker, 1, {{obj::o_stage_spikes, 1}, {obj::obj_17, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        Run(30);
        EXPECT_EQ(InstanceCount(c.boss), 1);
        for (const auto& [object, count] : c.parts) EXPECT_EQ(InstanceCount(object), count) << object;
        EXPECT_EQ(Errors(), "");
    }
    // The right-hand fist faces left; the shields circle the eye 32 px out.
    Enter(rm::rm_stage_wasteland);
    Run(2);
    double sides = 0;
    for (ZMObjectBase* fist : All(obj::o_enemy_swampboss_fists)) sides += Real(fist, "image_xscale");
    EXPECT_EQ(sides, 0);
    Enter(rm::rm_stage_inside);
    Run(10);
    ZMObjectBase* eye = FirstInstance(obj::o_enemy_eyeboss);
    ASSERT_NE(eye, nullptr);
    for (ZMObjectBase* shield : All(obj::o_enemy_eyeboss_shield))
        EXPECT_NEAR(std::hypot(Real(shield, "x") - Real(eye, "x"), Real(shield, "y") - Real(eye, "y")), 32, 1e-3);
}

TEST_F(BossRoomsTest, BeatenSwampEyeAndIcebreakerBossesAreGoneFromTheirStages) {
    struct Case {
        int32_t room, boss, bossId;
    };
    for (const Case& c : {Case{rm::rm_stage_wasteland, obj::o_enemy_swampboss, 9},
                          Case{rm::rm_stage_inside, obj::o_enemy_eyeboss, 12},
                          Case{rm::rm_stage_ionIcebreaker, obj::objBossIcebreaker, 1}}) {
        SCOPED_TRACE(c.room);
        CValue beaten = GlobalValue("stage_boss");
        beaten[c.bossId] = 1;
        SetGlobal("stage_boss", beaten);
        Enter(c.room);
        Run(5);
        EXPECT_EQ(InstanceCount(c.boss), 0);
    }
}

TEST_F(BossRoomsTest, ThePurpleBossWaitsWithItsBallsAndRisesWhenThePlayerComesNear) {
    Enter(rm::rm_stage_ionPurple);
    Run(30);
    ASSERT_EQ(InstanceCount(obj::objBossPurple), 1);
    EXPECT_EQ(InstanceCount(obj::objBossPurpleBalls), 4);
    ZMObjectBase* boss = FirstInstance(obj::objBossPurple);
    const BuiltinName x("x"), y("y");
    const double home = Builtin(boss, y).get().real();
    EXPECT_EQ(home, 384);
    EXPECT_EQ(InstanceValue(boss, "yy").real(), 384);
    // Far from the player it waits, once the stage is synchronised and the
    // pause the unfocused test window brings is over.
    Ready();
    Run(120);
    EXPECT_EQ(InstanceValue(boss, "phase").real(), 0);
    EXPECT_EQ(Builtin(boss, y).get().real(), home);
    // The player within 128 px of it (here jumping up beside it): it wakes
    // and, after its pauses, rises.
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, x) = Builtin(boss, x).get().real() - 40;
    Builtin(player, y) = home + 86;
    Run(240);
    EXPECT_GE(InstanceValue(boss, "phase").real(), 2);
    EXPECT_LT(Builtin(boss, y).get().real(), home);
    EXPECT_EQ(InstanceCount(obj::objBossPurpleBalls), 4);
    ZMObjectBase* ball = FirstInstance(obj::objBossPurpleBalls);
    EXPECT_EQ(Builtin(ball, y).get().real(), Builtin(boss, y).get().real());
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, ABeatenPurpleBossIsGoneWithItsBalls) {
    Enter(rm::rm_stage_start);
    Run(5);
    SetBossBeaten(14);
    Enter(rm::rm_stage_ionPurple);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::objBossPurple), 0);
    EXPECT_EQ(InstanceCount(obj::objBossPurpleBalls), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, TheShipComesDownWithItsTanksAndTheBigBotHangsOverItsArena) {
    Enter(rm::rm_stage_ionRoad);
    Run(30);
    ASSERT_EQ(InstanceCount(obj::objBossShip), 1);
    EXPECT_EQ(InstanceCount(obj::objBossShipTank), 4);
    ZMObjectBase* ship = FirstInstance(obj::objBossShip);
    const BuiltinName x("x"), y("y");
    ZMObjectBase* tank = Instance_Find(InstanceValue(ship, "myTank1").toInt());
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Builtin(tank, x).get().real(), Builtin(ship, x).get().real() + 72);
    // Once the stage is synchronised it comes down.
    Ready();
    Run(60);
    EXPECT_GT(Builtin(ship, y).get().real(), 48);
    EXPECT_EQ(Builtin(tank, y).get().real(), Builtin(ship, y).get().real());
    Enter(rm::rm_stage_ionByBoss);
    Run(30);
    EXPECT_EQ(InstanceCount(obj::objBossBigbot), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, TheBotBossDropsItsArmsOnAPlayerBelowIt) {
    Enter(rm::rm_stage_ionBot);
    Run(30);
    ASSERT_EQ(InstanceCount(obj::objBossBot), 1);
    ZMObjectBase* bot = FirstInstance(obj::objBossBot);
    Ready();
    Run(30);
    EXPECT_EQ(InstanceCount(obj::objBossBotArm), 0);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const BuiltinName x("x");
    Builtin(player, x) = Builtin(bot, x).get().real() + 20;
    // Woken, it first flies to the spawner furthest from it and waits there.
    int frames = 0;
    while (InstanceCount(obj::objBossBotArm) == 0 && frames < 600) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(InstanceCount(obj::objBossBotArm), 2);
    // They fall and explode on the floor or the player, and the next pair follows.
    frames = 0;
    while (InstanceCount(obj::objBossBotArm) > 0 && frames < 400) {
        Run(1);
        ++frames;
    }
    EXPECT_LT(frames, 400);
    EXPECT_EQ(Errors(), "");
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
    SetBossBeaten(4);
    Enter(rm::rm_stage_emperor);
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror_spawner), 0);
    EXPECT_EQ(GlobalValue("killall").real(), 1);
    EXPECT_EQ(Slot(3), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossRoomsTest, WithTheTankBeatenNoTankStandsAndItsDoorIsOpen) {
    SetBossBeaten(11);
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

// The Onibi (boss 17) waits on the floor of Byron Portal's arena and the fish
// boss (23) over Ice Water's lower hall; beaten, each sets its stage's flag (in
// Byron Portal the one of the six vault doors, which then open), and on the
// next entry it is gone.
TEST_F(BossRoomsTest, TheOnibiAndTheFishBossWaitInTheirStagesAndTheirEndOpensWhatTheyGuard) {
    struct Case {
        int32_t room, boss, bossId, flag, doors;
    };
    for (const Case& c : {Case{rm::rm_stage_ionByron, obj::objBossFalla, 17, 3, 6},
                          Case{rm::rm_stage_ionIcewater, obj::objBossFish, 23, 1, 2}}) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        Ready();
        Run(5);
        ASSERT_EQ(InstanceCount(c.boss), 1);
        ZMObjectBase* boss = FirstInstance(c.boss);
        EXPECT_EQ(InstanceValue(boss, "iamboss").real(), c.bossId);
        EXPECT_EQ(Slot(c.flag), 0);
        auto doorsOf = [&] {
            int n = 0;
            for (ZMObjectBase* door : All(obj::o_stage_door))
                if (InstanceValue(door, "unlockid").real() == c.flag) ++n;
            return n;
        };
        EXPECT_EQ(doorsOf(), c.doors);
        if (c.boss == obj::objBossFalla) {
            EXPECT_GT(Real(boss, "x"), 926);
            EXPECT_LT(Real(boss, "x"), 1406);
            EXPECT_EQ(Real(boss, "bbox_bottom"), 544) << "on the arena floor";
        }
        CallScriptAs(boss, "scr_enemy_bossunlocks");
        EXPECT_EQ(Slot(c.flag), 1);
        Run(30);
        EXPECT_EQ(doorsOf(), 0) << "the doors of its flag are open";
        SetBossBeaten(c.bossId);
        Enter(c.room);
        Run(5);
        EXPECT_EQ(InstanceCount(c.boss), 0);
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
