// o_water2: a bobbing marker that draws nothing; it bobs only in view and while
// the game runs.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Draw runs a two-way switch: v_sety 0 moves v_newy up and 1 moves it down, and at either limit it
// turns round with a freshly drawn speed. Create picks the rest height v_yy once, with a random
// start direction and speed, so neighbouring markers don't bob in step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_water2_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.1, 0.3);
    Var(self, v_yy) = Builtin(self, b_y).get() + frame.call(fn_irandom_range, -1, 1);
    Var(self, v_sety) = frame.call(fn_choose, 0, 1);
    Var(self, v_newy) = Var(self, v_yy).get();
    Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_water2_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview).truth() || Global(gv_stop).get() != CValue(0)) return;
    frame.line(2);
    const CValue newy = Var(self, v_newy).get();
    const CValue yy = Var(self, v_yy).get();
    if (Var(self, v_sety).get() == CValue(0)) {
        // The limit is tested before the move: with v_yy 100, v_newy climbs to 99 or a fraction
        // past it, and the next frame just turns round.
        if (newy > yy - CValue(1)) {
            Var(self, v_newy) -= Var(self, v_newspeed).get();
        } else {
            Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
            Var(self, v_sety) = 1;
        }
    } else if (newy < yy + CValue(1)) {
        Var(self, v_newy) += Var(self, v_newspeed).get();
    } else {
        Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
        Var(self, v_sety) = 0;
    }
    frame.line(3);
    // v_newy keeps the fraction; steps of 0.02 to 0.05 added to a rounded y would be lost.
    Builtin(self, b_y) = std::round(Var(self, v_newy).get().real());
}

GameEvent g_create("o_water2", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_water2", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
