// scr_player_remote_catapult(force, unused, falling only): called by a pusher on itself;
// throws a touching player up (or down for a rotated pusher), at most once per 16 steps,
// hurting it first for the damaging pushers. Returns 1 when the player was launched.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Everything hangs on mayAct and the touch test. Damage, the speed roll and the rumble come before
// the cool-down is looked at, so they also happen on a touch that ends without a launch. The
// result turns to 1 only inside the player loop.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_remote_catapult, self, other, argc, args);
    const CValue force = frame.arg(0);
    CValue launched = 0;
    frame.line(1);
    bool mayAct = true;
    // In falling-only mode the default flips to false, so a missing player means no action. The
    // player must be moving down (y grows downwards) and have ground at 0. The vertical speed is
    // the copy scr_player_step takes early in its run, not the live one.
    if (frame.arg(2) > CValue(0)) {
        mayAct = false;
        if (Global(gv_player_vspeed).get() > CValue(0) && frame.call(fn_instance_exists, obj::o_player).truth())
            for (ZMObjectBase* first : frame.with(frame.call(fn_instance_find, obj::o_player, 0)))
                mayAct = Var(first, v_ground).get() == CValue(0);
    }
    frame.line(6);
    if (mayAct &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        const CValue object = Builtin(self, b_object_index).get();
        frame.line(8);
        // object_index is the exact object of the instance, so it matches one entry at most and
        // the player is hurt once at most. The amount is negative because scr_hpup adds: a
        // gv_dmg_explosive of 20 gives -10.
        for (const int32_t hurting : {obj::explosive_pusher, obj::o_stage_spikes, obj::o_stage_spikes_move,
                                      obj::o_stage_stachel, obj::objStageSpikes})
            if (object == CValue(hurting)) frame.call(fn_scr_hpup, -Global(gv_dmg_explosive).get() * CValue(0.5));
        frame.line(11);
        CValue reduction = 0;
        // Reading a variable that an instance never set is an error, hence the existence test. The
        // explosive pusher sets kill to 1 before the read below, so its reduction is 2.
        if (frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "kill").truth()) {
            if (object == CValue(obj::explosive_pusher)) Var(self, v_kill) = 1;
            reduction = Var(self, v_kill).get() * CValue(2);
        }
        frame.line(16);
        // Both ends of the range are included: force 12 with kill 1 rolls 10, 11 or 12. With no
        // reduction the result is force itself.
        CValue speed = frame.call(fn_irandom_range, force - reduction, force);
        // Under water 40 percent is left, rounded down, so 12 becomes 4.8 and then 4.
        if (Global(gv_underwater).get() > CValue(0)) speed = frame.call(fn_floor, speed * CValue(0.4));
        // Negative y is up. Only an angle of exactly 0 throws upwards; every other angle throws
        // down.
        const CValue vertical = Builtin(self, b_image_angle).get() == CValue(0) ? -speed : speed;
        frame.line(20);
        frame.call(fn_scr_rumble_ext, 30, 180, 40, 420);
        frame.line(21);
        if (frame.call(fn_instance_exists, obj::o_player).truth()) {
            for (ZMObjectBase* player : frame.with(obj::o_player)) {
                const CValue px = Builtin(player, b_x).get();
                const CValue py = Builtin(player, b_y).get();
                const bool blocked =
                    vertical > CValue(0) && frame.call(fn_place_meeting, px, py - vertical, obj::solid_ground).truth();
                if (Var(player, v_catapultCd).get() == CValue(0) && !blocked) {
                    // The existence test keeps a second burst from being made while one is still
                    // there.
                    if (Global(gv_stop).get() == CValue(0) && !frame.call(fn_instance_exists, obj::pickup_burst).truth())
                        frame.call(fn_scr_create_depth, px, py, -400, obj::pickup_burst);
                    // The speed is replaced, not added to, and both horizontal speeds are cleared,
                    // so an earlier run or fall does not bend the throw.
                    Builtin(player, b_vspeed) = vertical;
                    Var(player, v_hsp) = 0;
                    Builtin(player, b_hspeed) = 0;
                    Global(gv_screenshake) = 1;
                    // scr_player_sprite compares djump with djumpSet, so a value changed here
                    // makes it call its jump sprite script on its next run.
                    Var(player, v_djump) = frame.call(fn_scr_skill_active, 67);
                    Var(player, v_catapult) = 1;
                    // scr_player_step takes 1 off per run, also while paused. The test above wants
                    // exactly 0, which whole steps down from 16 reach.
                    Var(player, v_catapultCd) = 16;
                    launched = 1;
                    frame.call(fn_scr_sfx, 81);
                } else if (DebugLog_On()) {
                    frame.call(fn_scr_debugmsg, CValue("CATAPULT PLAYER BLOCKED CD: ") +
                                                    frame.call(fn_string, Var(player, v_catapultCd).get()) +
                                                    CValue(" COL: ") + frame.call(fn_string, blocked ? 1 : 0));
                }
            }
        }
    }
    return frame.ret(launched);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_remote_catapult, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_remote_catapult) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_remote_catapult", &Script);
GameGlobalScript g_file("scr_player_remote_catapult", 10, &FileInit);

}  // namespace
