// o_fx_waterdrop: a drip. The drop fades in at its hanging point, falls, and
// on landing in ground or water splashes and hangs the next drop; it does
// nothing at all while outside the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Runs an endless drip as a chain of instances, each living for one fall. Create stores the
// hanging point, and Draw holds the rest of the logic: fade in, then gravity, then landing, where
// a successor is created before the instance destroys itself. Because Draw also does the timing,
// leaving the view pauses the fade and the landing test.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_waterdrop_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    // The alpha gained per drawn frame: 0.02 fills the drop in about 50 frames, 0.005 in about
    // 200.
    Var(self, v_rnspd) = frame.call(fn_random_range, 0.005, 0.02);
    frame.line(3);
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_waterdrop_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview) != CValue(0)) return;
    frame.line(2);
    if (Builtin(self, b_image_alpha).get() < CValue(1)) {
        Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() + Var(self, v_rnspd).get();
    } else {
        frame.line(5);
        const CValue grav = Global(gv_grav).get();
        Builtin(self, b_gravity) = frame.call(fn_random_range, grav * CValue(0.7), grav * CValue(1.2));
        frame.line(6);
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // Looks one pixel beyond the next move at the current speed, so a fast drop is caught
        // before it passes into the surface.
        const CValue ahead = y + CValue(1) + Builtin(self, b_vspeed).get();
        // The drop must be more than 8 pixels below its hanging point, or solid ground it hangs
        // from would count as a landing.
        if (y > Var(self, v_yy).get() + CValue(8) && (frame.call(fn_place_meeting, x, ahead, obj::solid_ground).truth() ||
                                                       frame.call(fn_place_meeting, x, ahead, obj::o_water).truth())) {
            frame.line(7);
            // The successor starts at the stored hanging point; using the current position would
            // move the drip down with each fall.
            frame.call(fn_scr_create_depth, Var(self, v_xx).get(), Var(self, v_yy).get(), 1400, obj::o_fx_waterdrop);
            frame.line(8);
            frame.call(fn_scr_create_depth, x - CValue(14), y - CValue(14), 100, obj::o_fx_rainend);
            frame.line(9);
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(13);
    // Frame 0 stays drawn at the hanging point while the drop itself falls away from it.
    frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), 0, Var(self, v_xx).get(), Var(self, v_yy).get());
    frame.line(14);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_waterdrop", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_waterdrop", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
