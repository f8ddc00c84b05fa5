// scr_water_draw: a liquid pool's whole per-frame work, run in its Draw event:
// poison of toxic pools, the bobbing surface, the level change by unlock flag,
// the hidden water body of lava and toxic pools, the backdrop, the two glow
// lights, the see-through and vanishing fades, and the drawing itself.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Glow colours of the kinds: cyan by default, red for lava.
constexpr int32_t kWaterGlow = 16776960;
// Red is the low byte, so 255 is pure red, while 16776960 (0xFFFF00) is green and blue together.
constexpr int32_t kLavaGlow = 255;

// The surface rises and sinks by one pixel around yy, with a new speed at each turn.
void Bob(ScriptFrame& frame, ZMObjectBase* self) {
    // v_sety 0 is the rising half, where y shrinks, and 1 the sinking half. With yy at 100, v_newy
    // falls until it is 99 or less, then grows until it is 101 or more. The run that turns only
    // draws a new speed and does not move.
    frame.line(20);
    const CValue newy = Var(self, v_newy).get();
    const CValue yy = Var(self, v_yy).get();
    if (Var(self, v_sety).get() == CValue(0)) {
        if (newy > yy - CValue(1)) {
            Var(self, v_newy) -= Var(self, v_newspeed).get();
        } else {
            Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
            Var(self, v_sety) = 1;
        }
    } else {
        if (newy < yy + CValue(1)) {
            Var(self, v_newy) += Var(self, v_newspeed).get();
        } else {
            Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
            Var(self, v_sety) = 0;
        }
    }
    frame.line(21);
    // Only y is rounded. v_newy keeps the fraction, without which steps of 0.02 to 0.05 would be
    // rounded away and the surface would never move.
    Builtin(self, b_y) = std::round(Var(self, v_newy).get().real());
}

// Moves y by 0.1 toward the whole number `target`, with the level sound.
void MoveToward(ScriptFrame& frame, ZMObjectBase* self, double target) {
    // The target has to be whole: against 100.5, a y near 101 would step back and forth for ever.
    // From 100 to target 103 the pool stops at about 103.0; from 100 to target 97 it stops at
    // about 97.9, the first y whose floor is 97.
    if (target > std::floor(Builtin(self, b_y).get().real())) {
        Builtin(self, b_y) += 0.1;
        frame.call(fn_scr_sfx, 78);
    }
    if (target < std::floor(Builtin(self, b_y).get().real())) {
        Builtin(self, b_y) -= 0.1;
        frame.call(fn_scr_sfx, 78);
    }
}

// The level offset of a pool with an unlock id; a pool placed without one
// keeps its level, and says so once.
CValue UnlockUp(ScriptFrame& frame, ZMObjectBase* self) {
    // scr_water_init does not create v_unlockup. Storing 0 here makes the variable exist, so later
    // calls skip this branch and the target is simply the starting level.
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "unlockup").truth()) {
        Var(self, v_unlockup) = 0;
        frame.call(fn_show_debug_message, CValue("pool with unlockid ") + frame.call(fn_string, Var(self, v_unlockid).get()) +
                                              CValue(" has no unlockup; its level stays"));
    }
    return Var(self, v_unlockup).get();
}

// Rises or drains while the pool's flag is set; in the pool stage room it goes
// back while the flag is clear.
void LevelChange(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Only the value 1 counts as set; any other value takes the clear branch.
    const bool set = block_unlock_get(unlockid) == CValue(1);
    // While the room time is below 2 the pool jumps straight to its level, without sound or
    // camera, so a flag set before entering does not replay the change.
    const bool early = Global(gv_time_room).get() < CValue(2);
    // The target is worked out from the starting level and not from the current y, so repeated
    // runs aim at the same place: v_iy 300 with v_unlockup -64 gives 236 each time.
    const double iy = Var(self, v_iy).get().real();
    if (set) {
        const double target = std::floor(iy + UnlockUp(frame, self).real());
        frame.line(31);
        if (!early) {
            // v_camSet limits the camera call to 60 runs for each pool, as nothing in this script
            // resets it.
            if (Var(self, v_camSet).get() < CValue(60) && Var(self, v_noCam).get() == CValue(0)) {
                frame.call(fn_scr_camove);
                Var(self, v_camSet) += 1;
            }
            MoveToward(frame, self, target);
        } else {
            Builtin(self, b_y) = target;
        }
    } else if (Builtin(self, b_room).get() == CValue(rm::rm_stage_pool)) {
        frame.line(32);
        if (!early)
            MoveToward(frame, self, std::floor(iy));
        else
            Builtin(self, b_y) = std::floor(iy);
    }
}

// Copies the pool's rectangle onto a companion instance.
void Cover(ScriptFrame& frame, ZMObjectBase* self, const CValue& target, bool hide) {
    // The pool's values are read before the loop and then written to the companion. With hide,
    // v_draw becomes 0, the value Script tests before it draws an instance.
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    for (ZMObjectBase* it : frame.with(target)) {
        Builtin(it, b_image_xscale) = xs;
        Builtin(it, b_image_yscale) = ys;
        Builtin(it, b_x) = x;
        Builtin(it, b_y) = y;
        if (hide) Var(it, v_draw) = 0;
    }
}

// Lava and toxic pools make a hidden o_water body and keep it on themselves.
void HiddenWater(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    // The first run creates the body and clears v_addWater so that it happens once. Later runs
    // only copy the rectangle, which keeps the body on a pool that bobs or changes level.
    if (Var(self, v_addWater).get() > CValue(0)) {
        const CValue body = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                       Builtin(self, b_depth).get(), obj::o_water);
        Var(self, v_myWater) = body;
        // With v_light at 0, Backdrop, CreateLights and PlaceLights do nothing for a body that
        // runs this script.
        for (ZMObjectBase* it : frame.with(body)) Var(it, v_light) = 0;
        Var(self, v_addWater) = 0;
    } else if (Var(self, v_myWater).get() != CValue(-1) &&
               frame.call(fn_scrInstanceExists, Var(self, v_myWater).get()).truth()) {
        Cover(frame, self, Var(self, v_myWater).get(), true);
    }
}

// Works like HiddenWater: one run creates, the following ones copy the rectangle. If v_light is 0,
// v_bg stays pending and v_myBg stays -1, so nothing happens.
void Backdrop(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    if (Var(self, v_bg).get() > CValue(0) && Var(self, v_light).get() > CValue(0)) {
        // Higher depths are drawn first, so 20000 puts the backdrop behind anything with a lower
        // depth.
        Var(self, v_myBg) =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 20000, obj::liquid_backdrop);
        Var(self, v_bg) = 0;
    } else if (Var(self, v_myBg).get() != CValue(-1) &&
               frame.call(fn_scrInstanceExists, Var(self, v_myBg).get()).truth()) {
        Cover(frame, self, Var(self, v_myBg).get(), false);
    }
}

CValue GlowColour(ScriptFrame& frame, ZMObjectBase* self) {
    // Toxic is tested first and wins if both kinds are set.
    if (Var(self, v_toxic).get() > CValue(0)) return frame.call(fn_make_color_hsv, 78, 68, 42);
    if (Var(self, v_lava).get() > CValue(0)) return kLavaGlow;
    return kWaterGlow;
}

void CreateLights(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    // v_creli makes this a one-time step. It stays 1 while v_light is 0, so lights can still be
    // made if v_light is raised later.
    if (!(Var(self, v_creli).get() > CValue(0) && Var(self, v_light).get() > CValue(0))) return;
    const CValue colour = GlowColour(frame, self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    frame.line(61);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::pool_glow, x, y, xs, ys, colour, 1, 1, 0.6, 1, 0);
    frame.line(62);
    // If a pool of the same object lies 2 px above, this one is not the top of its stack: it gets
    // no strip and v_toplight stays -1. Otherwise the strip goes 16 * ys above y, so y 200 with ys
    // 2 gives 168.
    if (!frame.call(fn_place_meeting, x, y - CValue(2), Builtin(self, b_object_index).get()).truth())
        Var(self, v_toplight) = frame.call(fn_scr_light_create_ext, spr::pool_glow_strip, x, y - CValue(16) * ys, xs, 1,
                                           colour, 1, 1, 0.6, 1, 0);
    Var(self, v_creli) = 0;
}

void PlaceLights(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(70);
    if (!(Var(self, v_light).get() > CValue(0))) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    // The last rectangle applied is compared first, so a pool at rest costs no light calls.
    // scr_water_init stores the starting rectangle, which means the first update comes with the
    // first change.
    if (Var(self, v_xsc).get() == xs && Var(self, v_ysc).get() == ys && Var(self, v_ypo).get() == y &&
        Var(self, v_xpo).get() == x)
        return;
    frame.line(71);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, xs, ys, 0, 1, 1);
    frame.line(72);
    const CValue top = Var(self, v_toplight).get();
    if (top != CValue(-1) && frame.call(fn_instance_exists, top).truth())
        frame.call(fn_scr_light_step_ext, top, x, y - CValue(16) * ys, xs, 1, 0, 1, 1);
    frame.line(73);
    Var(self, v_xsc) = xs;
    Var(self, v_ysc) = ys;
    Var(self, v_xpo) = x;
    Var(self, v_ypo) = y;
}

bool PlayerInside(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
}

// The see-through cover clears while the player is inside and comes back after.
void SeeThrough(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    // Leaving full alpha takes about 50 runs at 0.02 and coming back about 20 at 0.05. A step may
    // pass 0 or 1 slightly; the next run sets the exact limit.
    if (Builtin(self, b_object_index).get() != CValue(obj::o_lava_hide)) return;
    const CValue alpha = Builtin(self, b_image_alpha).get();
    if (PlayerInside(frame, self)) {
        if (alpha <= CValue(0))
            Builtin(self, b_image_alpha) = 0;
        else
            Builtin(self, b_image_alpha) -= 0.02;
    } else {
        if (alpha >= CValue(1))
            Builtin(self, b_image_alpha) = 1;
        else
            Builtin(self, b_image_alpha) += 0.05;
    }
}

// A vanishing pool fades under the player and is removed once its alpha is gone.
void Vanish(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(90);
    // Nothing here restores alpha, so a player who leaves halfway finds the pool as faded as
    // before. Removal also needs the player inside, on a run that already starts with alpha at 0
    // or below.
    if (!(Var(self, v_hideMe).get() > CValue(0)) || !PlayerInside(frame, self)) return;
    if (Builtin(self, b_image_alpha).get() <= CValue(0))
        frame.call(fn_instance_destroy);
    else
        Builtin(self, b_image_alpha) -= 0.02;
}

// The order matters: bobbing and level change settle y first, so the hidden body, backdrop and
// lights follow this run's position. A stop skips all of that, but the drawing at the end still
// runs.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_water_draw, self, other, argc, args);
    frame.line(1);
    const bool stopped = Global(gv_stop).get() > CValue(0);
    if (stopped) Builtin(self, b_image_speed) = 0;
    if (!stopped) {
        frame.line(2);
        // irandom(10) yields 0 to 10, so the poison call comes on average once in 11 runs while
        // the player is inside.
        if (Builtin(self, b_object_index).get() == CValue(obj::o_toxic) && PlayerInside(frame, self) &&
            frame.call(fn_irandom, 10) == CValue(9))
            frame.call(fn_scrDot, 0.02, 0);
        frame.line(3);
        // v_light has three ranges: 0 means a pool without lights or backdrop, 1 a full pool, and
        // 2 or more a light-only one that skips movement, companions and its own drawing.
        if (Var(self, v_light).get() < CValue(2)) {
            if (Var(self, v_move).get() == CValue(1) && Global(gv_stop).get() == CValue(0)) Bob(frame, self);
            if (Var(self, v_unlockid).get() > CValue(0)) LevelChange(frame, self);
            Builtin(self, b_image_speed) = 1;
            HiddenWater(frame, self);
            Backdrop(frame, self);
        }
        CreateLights(frame, self);
        PlaceLights(frame, self);
        SeeThrough(frame, self);
        Vanish(frame, self);
    }
    frame.line(100);
    if (Var(self, v_draw).get() > CValue(0) && Var(self, v_light).get() < CValue(2)) frame.call(fn_draw_self);
    frame.line(110);
    if (Var(self, v_drawfx).get() > CValue(0)) {
        // One overlay frame lasts about ten runs, since the floor of v_imm picks it: 3.7 shows
        // frame 3. The count holds during a stop.
        if (Global(gv_stop).get() == CValue(0)) Var(self, v_imm) += 0.1;
        const CValue x = Builtin(self, b_x).get() - Builtin(self, b_sprite_width).get() * CValue(0.5);
        const CValue y = Builtin(self, b_y).get() - Builtin(self, b_sprite_height).get() * CValue(0.5);
        frame.call(fn_draw_sprite_ext, spr::liquid_overlay, std::floor(Var(self, v_imm).get().real()), x, y,
                   Builtin(self, b_image_xscale).get() * CValue(0.5), 1, 0, 16777215, 1);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_water_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_water_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_water_draw", &Script);
GameGlobalScript g_file("scr_water_draw", 10, &FileInit);

}  // namespace
