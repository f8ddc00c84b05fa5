// What the laser barrier objects share: the pass band, the hand-over to the
// other state and the debug label.
#include "game/builtin_names.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

#include "game/core/game_code.h"

// Gives the laser barriers their common parts: the height test for a passing player, the creation
// of the barrier that takes over, the light's flicker and the debug labels. The functions keep no
// state of their own and work on the instance passed in. The label functions draw, so they belong
// in draw events.
bool laser_barrier_in_band(ZMObjectBase* self) {
    const CValue py = Global(gv_playery).get();
    const CValue y = Builtin(self, b_y).get();
    // The edges are left out: at y 200, a player at 153 to 247 is in the band.
    return py > y - CValue(48) && py < y + CValue(48);
}

CValue laser_barrier_player_x() { return Global(gv_playerx).get(); }

// Creates the other barrier and copies scales, angle and the named variables to it. It destroys
// neither self nor its light; that is left to the caller.
CValue laser_barrier_hand_over(ScriptFrame& frame, ZMObjectBase* self, int32_t object, int depth,
                               std::initializer_list<const NameSlot*> copied) {
    const CValue made =
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), depth, object);
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    CValue values[8];
    size_t n = 0;
    for (const NameSlot* slot : copied)
        if (n < 8) values[n++] = Var(self, *slot).get();
    for (ZMObjectBase* it : frame.with(made)) {
        Builtin(it, b_image_xscale) = xs;
        Builtin(it, b_image_yscale) = ys;
        Builtin(it, b_image_angle) = angle;
        size_t i = 0;
        for (const NameSlot* slot : copied)
            if (i < n) Var(it, *slot) = values[i++];
    }
    return made;
}

void laser_barrier_flicker(ScriptFrame& frame, ZMObjectBase* self, const CValue& light) {
    // A new strength from 0.3 to 1 at each call makes the flicker, so this has to be called every
    // step.
    frame.call(fn_scr_light_step_ext, light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0, 1,
               frame.call(fn_random_range, 0.3, 1));
}

bool laser_barrier_labelled() { return Global(gv_zdebug).get() > CValue(0); }

void laser_barrier_label(ScriptFrame& frame, const CValue& text, const CValue& x, const CValue& y) {
    frame.call(fn_draw_text_pixel, text, x, y, 1, 1, 16777215, 1, 0, 0);
}

void laser_barrier_on_label(ScriptFrame& frame, ZMObjectBase* self) {
    // Leaves before reading the variables or building text when debug is off.
    if (!laser_barrier_labelled()) return;
    laser_barrier_label(frame,
                        frame.call(fn_string, Var(self, v_unlockid).get()) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_playerpass).get()),
                        Builtin(self, b_x).get() - CValue(120) + Builtin(self, b_image_angle).get() / CValue(3),
                        Builtin(self, b_y).get());
}

void laser_barrier_off_label(ScriptFrame& frame, ZMObjectBase* self) {
    if (!laser_barrier_labelled()) return;
    laser_barrier_label(frame,
                        frame.call(fn_string, Var(self, v_unlockid).get()) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_lockid).get()),
                        Builtin(self, b_x).get(), Builtin(self, b_y).get());
}
