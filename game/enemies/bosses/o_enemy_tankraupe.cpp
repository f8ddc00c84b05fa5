// o_enemy_tankraupe: the tank boss's tracks. The body's movement places them
// on the tank every step; they animate only while the tank moves.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kRollSpeed = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankraupe_Create_0, self, other);
    frame.line(1);
    Var(self, v_xx) = Builtin(self, b_x).get();
    // The common hit effect reads the flash level and the spawn flag, which
    // nothing else gives the tracks.
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Builtin(self, b_image_speed) = kRollSpeed;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankraupe_Draw_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    if (x != Var(self, v_xx).get() && Global(gv_stop).get() != CValue(1)) {
        Builtin(self, b_image_speed) = kRollSpeed;
        Var(self, v_xx) = x;
    } else {
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(7);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_enemy_tankraupe", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_tankraupe", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
