// Stand-in events of the enemy, boss and boss part objects, whose own objects
// are not built yet: Create runs the enemy set-up (and the boss set-up for
// bosses), Step the common enemy step and Draw the common enemy draw. An
// object that gets its own events drops out of these lists (the loot enemy,
// drill, spawner and turret have theirs in enemy_pattern_objects.cpp).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_enemy_init("scr_enemy_init");
GameFunction fn_scr_boss_init("scr_boss_init");
GameFunction fn_scr_enemy_step("scr_enemy_step");
GameFunction fn_scr_enemy_draw("scr_enemy_draw");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_enemy_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void CreateBoss(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_boss_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_enemy_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_enemy_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

const char* const kEnemies[] = {
    "o_boss_trigun",
    "o_enemy_alienegg",
    "o_enemy_bee",
    "o_enemy_bird",
    "o_enemy_boss1",
    "o_enemy_boss2_fists",
    "o_enemy_boss2_head",
    "o_enemy_bounce",
    "o_enemy_crawler",
    "o_enemy_creator",
    "o_enemy_door",
    "o_enemy_door_head",
    "o_enemy_drone",
    "o_enemy_fish",
    "o_enemy_flower",
    "o_enemy_fly",
    "o_enemy_ghost",
    "o_enemy_glob",
    "o_enemy_hammer",
    "o_enemy_heavy",
    "o_enemy_jump",
    "o_enemy_kamika",
    "o_enemy_lasball",
    "o_enemy_mine",
    "o_enemy_mirrorbug",
    "o_enemy_prime",
    "o_enemy_psiorb",
    "o_enemy_rad",
    "o_enemy_ram",
    "o_enemy_rotaboss_s2",
    "o_enemy_rotaboss_shield",
    "o_enemy_shield",
    "o_enemy_shield_part",
    "o_enemy_spider",
    "o_enemy_spimax",
    "o_enemy_spimin",
    "o_enemy_trigun",
    "o_enemy_v1",
    "o_enemy_v2",
    "o_enemy_v3",
    "o_enemy_v4",
    "o_enemy_v5",
    "o_enemy_watermine",
    "objBossEnigmaBody",
    "objBossIceTarget",
    "objBossShipTank",
    "objBossVisageArmor",
    "objEnemyBolter",
    "objEnemyBreed",
    "objEnemyClone",
    "objEnemyDiagon",
    "objEnemyDummy",
    "objEnemyEye",
    "objEnemyFace",
    "objEnemyFeder",
    "objEnemyFlee",
    "objEnemyIoba",
    "objEnemyIon",
    "objEnemyIonFall",
    "objEnemyIonLift",
    "objEnemyKnight",
    "objEnemyMech",
    "objEnemyPrimeArm",
    "objEnemyPrimeHead",
    "objEnemySmart",
    "objEnemySpear",
    "objEnemySplit",
    "objEnemyStumpy",
    "objEnemySum",
    "objEnemyTorpedo",
    "objEnemyZombie",
    "objEnemyZombie2",
    "objEnemyZombieArm",
    "objEnemyZombieHead",
    "objEnemyZombieLegs",
};

const char* const kBosses[] = {
    "objBossBot",
    "objBossFalla",
    "objBossPurple",
    "objBossLarva",
    "objEnemySnake",
    "o_enemy_rotaboss",
    "o_enemy_arkboss",
    "o_enemy_mirror",
    "o_enemy_mirror2",
    "o_enemy_tboss",
    "o_enemy_boss2_finale",
    "o_enemy_techboss",
    "o_enemy_boss4",
    "objBossEnigma",
    "objBossFish",
    "objBossVisage",
    "objBossBigbot",
    "objBossIcebreaker",
    "objBossShip",
    "o_enemy_swampboss",
    "o_enemy_mirror_backup",
    "o_enemy_tankboss",
    "o_enemy_eyeboss",
};

struct Registrar {
    Registrar() {
        for (const char* name : kEnemies) GameEvent(name, EVENT_CREATE, 0, &Create);
        for (const char* name : kBosses) GameEvent(name, EVENT_CREATE, 0, &CreateBoss);
        for (const char* name : kEnemies) {
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
        for (const char* name : kBosses) {
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
    }
} g_registrar;

}  // namespace
