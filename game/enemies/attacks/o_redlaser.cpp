// o_redlaser: the red beam. It fades in over 20 steps, grows to full height
// over 99, and ends on a block or at an eleventh-step check out of the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Each step runs the stop handling and then returns early while the game is frozen, so fade,
// growth and checks pause together. Otherwise it raises alpha and vertical scale, then looks for a
// block on each running step but for leaving the view only when the checkcd countdown has run out;
// either finding destroys the beam.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlaser_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_init);
    Builtin(self, b_image_alpha) = 0;
    Builtin(self, b_image_xscale) = 1;
    Builtin(self, b_image_yscale) = 0.1;
    Var(self, v_checkcd) = 10;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlaser_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    if (Builtin(self, b_image_alpha).get() < CValue(1)) Builtin(self, b_image_alpha) += 0.05;
    if (Builtin(self, b_image_yscale).get() < CValue(10)) Builtin(self, b_image_yscale) += 0.1;
    frame.line(5);
    CValue outside = 0;
    // From 10 the countdown takes ten steps to reach 0, and the next step asks scr_outofview and
    // reloads it. On the counting steps outside stays 0, so only a block can end the beam.
    if (Var(self, v_checkcd).get() > CValue(0)) {
        Var(self, v_checkcd) -= 1;
    } else {
        outside = frame.call(fn_scr_outofview);
        Var(self, v_checkcd) = 10;
    }
    frame.line(11);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::solid_ground).truth() ||
        outside > CValue(0))
        frame.call(fn_instance_destroy);
}

GameEvent g_create("o_redlaser", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_redlaser", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
