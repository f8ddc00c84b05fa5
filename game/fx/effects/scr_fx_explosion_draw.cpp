// scr_fx_explosion_draw(): one draw of an explosion: its light fades in and
// out and follows it, a drifting puff stops at walls, and the instance ends
// after its last frame, which it still draws.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Advances and draws an explosion in one call, using the light, fade, collision and view variables
// that its init script must have set. Light and wall handling wait while the game is stopped, but
// the end test and the drawing still run. myse gives the direction of the light's fade: 0 up, 1
// down.
RValue ScrFxExplosionDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_explosion_draw, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(3);
        if (Var(self, v_myse).get() == CValue(0)) {
            if (Var(self, v_myal).get() < CValue(1)) {
                // From the initial 0.1 this takes about 18 calls to reach full light; the way down
                // from 1 takes about 20.
                Var(self, v_myal) += 0.05;
            } else {
                Var(self, v_myse) = 1;
            }
        } else if (Var(self, v_myal).get() > CValue(0)) {
            Var(self, v_myal) -= 0.05;
        }
        frame.line(8);
        // An explosion without a light (mylight 0) has nothing to move: 0 would address object 0.
        if (Var(self, v_myal).get() > CValue(0) && Var(self, v_hasLight).get() == CValue(1) &&
            Var(self, v_mylight).get() != CValue(0))
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(),
                       Builtin(self, b_y).get(), 1, 1, 0, 0, Var(self, v_myal).get());
        frame.line(10);
        if (Var(self, v_collision).get() == CValue(1) &&
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::solid_ground).truth()) {
            // Gravity is cleared along with both speeds, otherwise the puff would start to fall
            // again. It stays in place for its remaining frames.
            Builtin(self, b_hspeed) = 0;
            Builtin(self, b_vspeed) = 0;
            Builtin(self, b_gravity) = 0;
        }
    }
    frame.line(15);
    // Frames count from 0, so with 8 frames this holds from index 7. Stopping the animation keeps
    // it from wrapping round to the first frame.
    if (Builtin(self, b_image_index).get() >= Builtin(self, b_image_number).get() - CValue(1)) {
        Builtin(self, b_image_speed) = 0;
        // The light is a separate thing known only by its handle, so it is released before the
        // instance that holds the handle goes.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
    frame.line(20);
    // oov was decided when the explosion was set up, so this is no fresh test against the view's
    // present position.
    if (Var(self, v_oov).get() == CValue(0)) frame.call(fn_draw_self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_explosion_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_explosion_draw) = Method_New(&ScrFxExplosionDraw);
    return frame.ret();
}

GameScript g_script("scr_fx_explosion_draw", &ScrFxExplosionDraw);
GameGlobalScript g_file("scr_fx_explosion_draw", 10, &FileInit);

}  // namespace
