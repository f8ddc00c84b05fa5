// o_enemy_mirror2: the mirror boss's second body. The common enemy step and
// drawing run from its Draw; a charged hit costs it 8 hit points once per
// setting of its flag.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kChargedHit = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror2_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror2_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Var(self, v_charged).get() > CValue(0)) {
        frame.call(fn_scr_sfx, 46);
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= kChargedHit;
        Var(self, v_charged) = 0;
    }
}

GameEvent g_create("o_enemy_mirror2", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_mirror2", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
