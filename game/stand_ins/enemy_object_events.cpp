// Stand-in events of the enemy, boss and boss part objects, whose own objects
// are not built yet: Create runs the enemy set-up (and the boss set-up for
// bosses), Step the common enemy step and Draw the common enemy draw. An
// object that gets its own events drops out of these lists.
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
    "objBossShipTank",
    "objBossVisageArmor",
};

const char* const kBosses[] = {
    "objBossPurple",
    "o_enemy_mirror",
    "o_enemy_mirror2",
    "o_enemy_boss4",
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
