// scrPlayerForceY(force): called by a pusher on itself; an upright pusher with the player
// above it throws the player up on every call, any other contact only hurts.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Turns contact with the calling pusher into damage, a throw, or both, depending on the pusher's
// angle, height and object type. Without contact nothing happens, and when the pusher is turned or
// the player is below it, only the explosive types do harm. Otherwise damage comes first and the
// player's motion is overwritten after it.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrPlayerForceY, self, other, argc, args);
    frame.line(1);
    // y grows downwards, so against a pusher at y 120 a playery of 100 or 120 passes and 121 does
    // not.
    const bool acts = Builtin(self, b_image_angle).get() == CValue(0) &&
                      !(Global(gv_playery).get() > Builtin(self, b_y).get());
    const CValue object = Builtin(self, b_object_index).get();
    const bool explosive = object == CValue(obj::explosive_pusher) || object == CValue(obj::o_stage_stachel);
    frame.line(3);
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        return frame.ret();
    if (!acts) {
        if (explosive) frame.call(fn_scr_hpup, -0.5);
        return frame.ret();
    }
    frame.line(8);
    if (explosive) frame.call(fn_scr_hpup, -Global(gv_dmg_explosive).get());
    // Spikes cost half the explosive damage: with dmg_explosive at 4, scr_hpup gets -2.
    if (object == CValue(obj::o_stage_spikes) || object == CValue(obj::o_stage_spikes_move))
        frame.call(fn_scr_hpup, -Global(gv_dmg_explosive).get() * CValue(0.5));
    if (object == CValue(obj::explosive_pusher)) Var(self, v_kill) = 1;
    frame.line(12);
    // Upward speed is negative, so a force of 12 becomes a vspeed of -12; callers pass a positive
    // force.
    const CValue vertical = -frame.arg(0);
    frame.call(fn_scr_rumble_ext, 30, 180, 40, 420);
    frame.line(14);
    // Asked again because the contact test was made before the damage calls.
    if (frame.call(fn_instance_exists, obj::o_player).truth()) {
        for (ZMObjectBase* player : frame.with(obj::o_player)) {
            frame.call(fn_scr_create_depth, Builtin(player, b_x).get(), Builtin(player, b_y).get(), -400,
                       obj::o_fx_ping);
            // Assigned, not added, so the throw starts at the same speed however fast the player
            // was falling.
            Builtin(player, b_vspeed) = vertical;
            Var(player, v_hsp) = 0;
            Builtin(player, b_hspeed) = 0;
            Global(gv_screenshake) = 2;
            // The air-jump level restarts from the state of skill 67, whatever it was before the
            // contact.
            Var(player, v_djump) = frame.call(fn_scr_skill_active, 67);
            Var(player, v_catapult) = 1;
            frame.call(fn_scr_sfx, 81);
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrPlayerForceY, self, other, argc, args);
    frame.line(1);
    Global(gv_scrPlayerForceY) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrPlayerForceY", &Script);
GameGlobalScript g_file("scrPlayerForceY", 10, &FileInit);

}  // namespace
