// o_enemy_boss2_head: the second boss's head, an enemy of its own bound to
// the nearest body at its creation; its movement script works on the
// variables set here. It runs its step logic in its Draw event, before drawing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_head_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_myboss) =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_enemy_boss2);
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_state) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_myspawn) = 0;
    Var(self, v_wigset) = 0;
    Var(self, v_wiggle) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_head_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("o_enemy_boss2_head", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_boss2_head", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
