// objBossFish: the fish boss. A plain boss object: the enemy set-up, the boss
// set-up (whose result it ignores), the common enemy step and the common enemy
// draw; the rest comes from its enemy-table row and the movement script its AI
// type selects.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossFish_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossFish_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossFish_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("objBossFish", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBossFish", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objBossFish", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
