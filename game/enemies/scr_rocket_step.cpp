// scr_rocket_step: one step of a boss rocket: it climbs out of the view,
// comes down again above the player, steers towards the player below its
// launch height, can be shot down after its first 12 steps, hurts the player
// by 10 on contact and explodes on ground, lava, the room's bottom, a rail,
// the player or when shot down.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Runs the rocket's whole step in one script function, which FileInit also binds to a global. The
// first block turns the climb into a descent, the second steers and looks for ground, and the rest
// gathers reasons to end (explode, blocked, touch, spent hp) that a single block at the bottom
// acts on. The script reads yy, iHoming, hp and mylight without giving them a first value, so they
// have to be set before it runs.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_rocket_step, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    bool explode = false;
    // Counted before the stop test, so the age goes on rising while the game is stopped.
    Var(self, v_iLife) += 1;
    frame.line(3);
    const bool stopped = Global(gv_stop).get() != CValue(0);
    if (stopped) return frame.ret();
    const CValue px = Global(gv_playerx).get();
    frame.line(4);
    // With the view's top at 100 the turn comes at y below 68. The block repeats in each step that
    // still finds the rocket above that line, so x is picked anew until it has sunk past it.
    if (Builtin(self, b_y).get() < Global(gv_view_y).get() - CValue(32)) {
        Builtin(self, b_image_yscale) = -1;
        Builtin(self, b_vspeed) = CValue(2) + CValue(2) * Global(gv_hardmode).get();
        Builtin(self, b_x) = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIcebreaker)
                                 ? px + frame.call(fn_irandom_range, 0, 160)
                                 : px + frame.call(fn_irandom_range, -64, 64);
    }
    frame.line(8);
    // y grows downwards. Ground, lava and the room's bottom are tested only below yy, so a
    // climbing rocket cannot explode on them above that height.
    if (Builtin(self, b_y).get() > Var(self, v_yy).get()) {
        if (Var(self, v_iHoming).get() > CValue(0)) {
            if (px > Builtin(self, b_x).get()) Builtin(self, b_x) += 0.2;
            // Reads x after the line above may have moved it: with px 10.1 and x 10 the rocket
            // goes to 10.2 and back to 10, so it holds still instead of overshooting.
            if (px < Builtin(self, b_x).get()) Builtin(self, b_x) -= 0.2;
        }
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
            frame.call(fn_place_meeting, x, y, obj::o_lava).truth() || y > Builtin(self, b_room_height).get())
            explode = true;
    }
    // Read after the steering, so the tests below and the explosion use the new position.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(14);
    if (Var(self, v_iLife).get() > CValue(12) && frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        // Costs one hp per step of overlap, however many shots overlap.
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= 1;
    }
    frame.line(16);
    const bool touch = frame.call(fn_place_meeting, x, y, obj::o_player_parent).truth();
    // Contact also ends the rocket further down in this step, so the damage is dealt once.
    if (touch && !stopped) frame.call(fn_scr_hpup, -10);
    frame.line(18);
    bool blocked = false;
    if (frame.call(fn_scrInstanceExists, obj::enemy_rail).truth())
        blocked = frame.call(fn_place_meeting, x, y, obj::enemy_rail).truth();
    frame.line(20);
    const CValue light = Var(self, v_mylight).get();
    if (explode || blocked || touch || Var(self, v_hp).get() < CValue(1)) {
        // Spent hp decides the effect even when the rocket also touches ground or the player in
        // the same step.
        const bool shotDown = Var(self, v_hp).get() < CValue(1);
        frame.call(fn_scr_create_depth, x, y, -400, shotDown ? obj::o_fx_explosion : obj::o_fx_explosion_dmg_quiet);
        // The light is a separate object behind a handle, so it is given up before the instance
        // that holds the handle goes.
        if (light > CValue(0)) frame.call(fn_scr_light_destroy, light);
        frame.call(fn_instance_destroy);
    } else if (light > CValue(0)) {
        frame.call(fn_scr_light_step, light, x, y);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_rocket_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_rocket_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_rocket_step", &Script);
GameGlobalScript g_file("scr_rocket_step", 10, &FileInit);

}  // namespace
