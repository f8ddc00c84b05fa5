// o_souls: the player's remains, the energy left behind at death. Touching
// them (at once in casual mode, or from anywhere once an item calls them back)
// gives the energy back and clears the souls record; a pulsing cyan light and
// a still white one mark them.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// The souls amount starts at 0, so the pickup gives back nothing until an amount is written into
// it after creation. Both light handles are kept: Step animates only mylight, while Destroy
// releases the two of them.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_souls_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_souls) = 0;
    Var(self, v_rset) = 0;
    Var(self, v_pickItUp) = 0;
    Var(self, v_rsiz) = 0;
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, 16776960);
    Var(self, v_mylight2) = frame.call(fn_scr_light_create, spr::round_shot_light, x, y, 1, 16777215);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_souls_Step_0, self, other);
    frame.line(1);
    // At a gv_stop of 1 or more the step ends here, so neither the pulse nor the collection below
    // runs, even in casual mode.
    if (!(Global(gv_stop).get() < CValue(1))) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The size runs against rsiz: 0 gives 0.2 + 1 * 0.8 = 1, 0.5 gives 0.6 and 1 gives 0.2.
    const CValue scale = CValue(0.2) + (CValue(1) - Var(self, v_rsiz).get()) * CValue(0.8);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, scale, scale, 0, 1, 1);
    // rset holds the direction: nonzero lowers rsiz, 0 raises it, by 0.05 a step, so each way
    // takes about 20 steps. The test for 0 comes second, so the step that ends the lowering
    // already raises rsiz again.
    if (Var(self, v_rset).get() != CValue(0)) {
        if (Var(self, v_rsiz).get() > CValue(0)) Var(self, v_rsiz) -= 0.05;
        else Var(self, v_rset) = 0;
    }
    if (Var(self, v_rset).get() == CValue(0)) {
        if (Var(self, v_rsiz).get() < CValue(1)) Var(self, v_rsiz) += 0.05;
        else Var(self, v_rset) = 1;
    }
    frame.line(3);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() || Global(gv_casual).get() == CValue(1) ||
        Var(self, v_pickItUp).get() > CValue(0)) {
        // The energy is added before the instance goes, and the record is cleared with it so the
        // same souls are not owed twice.
        Global(gv_player_energy) += Var(self, v_souls).get();
        Global(gv_souls)[1] = 0;
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_souls_Destroy_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::pickup_burst);
    frame.line(2);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    // Collection in Step releases only mylight, so the white light depends on this event.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
}

GameEvent g_create("o_souls", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_souls", EVENT_STEP, 0, &Step);
GameEvent g_destroy("o_souls", EVENT_DESTROY, 0, &Destroy);

}  // namespace
