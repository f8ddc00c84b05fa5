// o_enemy_boss2_fists: a fist of the second boss, an enemy of its own whose
// movement script works on the variables set here; it runs its step logic in
// its Draw event, before drawing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_fists_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_myboss) = 0;
    Var(self, v_imgi) = 0;
    Var(self, v_img) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_state) = 0;
    frame.line(8);
    frame.call(fn_scr_debugmsg, "!!! BOSS 2 FIST CREATED!!!");
    frame.line(9);
    Var(self, v_load) = 0;
    Var(self, v_by) = Builtin(self, b_y).get();
    Var(self, v_mydown) = -1;
    frame.line(12);
    frame.call(fn_scr_stop_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_fists_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("o_enemy_boss2_fists", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_boss2_fists", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
