// o_stage_stone: a glowing stone that falls with a slow tumble and brakes in
// water; once it has fallen far enough it shatters on a solid block, an
// attack or the player, with debris, an explosion and a sound in view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Starts a stone almost at rest and lets Step drive it until Shatter removes it. Each step handles
// a stop first, then water or air speed, then arms v_kill by the distance fallen from v_yy, and
// only an armed stone is tested for hits. The light made here is kept in v_mylight because Shatter
// has to remove it separately.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stone_Create_0, self, other);
    frame.line(1);
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_ispare) = 64;
    Var(self, v_kill) = 0;
    Var(self, v_splash) = 0;
    Var(self, v_ispeed) = 0;
    frame.line(6);
    // The upper bound of irandom is included, so 1 is taken off to stay on the last valid frame.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_vspeed) = 0.1;
    Builtin(self, b_hspeed) = 0;
    frame.line(9);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 4235519);
    frame.call(fn_scr_stop_init);
}

void Shatter(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(30);
    // Only the effects depend on the view; the light and the stone are removed either way.
    if (!frame.call(fn_scr_outofview).truth()) {
        for (int i = 0; i < 4; ++i) frame.call(fn_scr_create_depth, x, y, 820, obj::o_fx_parts);
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
        frame.call(fn_scr_sfx, 68);
    }
    frame.line(35);
    // Has to be done along with the destroy, as the handle is held in the stone's own variable.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stone_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    // Nothing below runs during a stop, so the stone can't gain speed, arm or shatter.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 0;
        return;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    if (frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
        // Water brakes by 0.05 a step down to about 0.5, which takes some 70 steps from full
        // speed. A stone entering at 0.5 or slower keeps its speed and makes no splash.
        if (Builtin(self, b_vspeed).get() > CValue(0.5)) {
            if (Var(self, v_splash).get() == CValue(0)) {
                frame.call(fn_scr_create_depth, x, y, 0, obj::o_fx_groundstomp);
                Var(self, v_splash) = 1;
            }
            Builtin(self, b_vspeed) -= 0.05;
        }
    } else if (Builtin(self, b_vspeed).get() < CValue(4)) {
        frame.line(10);
        Builtin(self, b_vspeed) += 0.05;
        Builtin(self, b_image_angle) += 0.2;
    }
    frame.line(15);
    // Brings back the normal speed after a stop set it to 0.
    Builtin(self, b_image_speed) = Var(self, v_ispeed).get();
    frame.line(16);
    // Arms after 32 pixels, half of v_ispare: a stone starting at y 200 passes through blocks,
    // attacks and the player until y is beyond 232. Once set, v_kill stays set.
    if (y > Var(self, v_yy).get() + CValue(0.5) * Var(self, v_ispare).get()) Var(self, v_kill) = 1;
    frame.line(17);
    if (Var(self, v_kill).get() > CValue(0) &&
        (frame.call(fn_place_meeting, x, y + CValue(2), obj::player_attack_parent).truth() ||
         frame.call(fn_place_meeting, x, y + CValue(2), obj::solid_ground).truth() ||
         frame.call(fn_place_meeting, x, y, obj::o_player).truth()))
        Shatter(frame, self);
}

GameEvent g_create("o_stage_stone", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_stone", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
