// scr_move_updown: one step of a vertical moving platform. It runs at one
// pixel per step along a leg of mo_dist_max pixels, rests room_speed + 1
// steps at each end and turns; it halts while the world is stopped or paused
// (and for pausecd_init steps after), and for 8 steps when the player lands
// on it. While the player overlaps it and has not just jumped off, the
// player's vspeed is held down to the platform's.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// "PLATFORM PAUSE: <pause> CD: <pausecd> VS: <vspeed>" to scr_debugmsg.
void LogPause(ScriptFrame& frame, ZMObjectBase* self) {
    if (!DebugLog_On()) return;
    CValue text = "PLATFORM PAUSE: ";
    text += frame.call(fn_string, Global(gv_pause).get());
    text += " CD: ";
    text += frame.call(fn_string, Var(self, v_pausecd).get());
    text += " VS: ";
    text += frame.call(fn_string, Builtin(self, b_vspeed).get());
    frame.call(fn_scr_debugmsg, text);
}

bool PlayerAt(ScriptFrame& frame, ZMObjectBase* self, double dy) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(dy), obj::o_player)
        .truth();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_updown, self, other, argc, args);
    frame.line(1);
    const CValue hold =
        Global(gv_hardmode).get() == CValue(0) && Global(gv_inventory).get() > CValue(0) ? CValue(1) : CValue(0);
    frame.line(2);
    if (Global(gv_stop).get() + Global(gv_pause).get() + hold != CValue(0)) {
        frame.line(3);
        Var(self, v_pausecd) = Var(self, v_pausecd_init).get();
        Builtin(self, b_vspeed) = 0;
        LogPause(frame, self);
        return frame.ret();
    }
    frame.line(7);
    if (Var(self, v_pausecd).get() > CValue(0)) {
        frame.line(8);
        Var(self, v_pausecd) -= 1;
        Builtin(self, b_vspeed) = 0;
        LogPause(frame, self);
        return frame.ret();
    }
    frame.line(12);
    const CValue distance = Var(self, v_mo_dist).get();
    const CValue length = Var(self, v_mo_dist_max).get();
    if (distance < length && distance > -length) {
        frame.line(13);
        if (Var(self, v_iMovePlayer).get() != CValue(0)) {
            if (!PlayerAt(frame, self, -8)) Var(self, v_iMovePlayer) = 0;
        } else if (PlayerAt(frame, self, -4)) {
            frame.line(16);
            if (DebugLog_On()) frame.call(fn_scr_debug_message, "*** SET PALTFORM MOVE PAUSE!");
            Var(self, v_pausecd) = 8;
            Var(self, v_iMovePlayer) = 1;
        }
        frame.line(20);
        if (Builtin(self, b_vspeed).get() != Var(self, v_vdir).get()) Builtin(self, b_vspeed) = Var(self, v_vdir).get();
        frame.line(21);
        Var(self, v_mo_dist) += Builtin(self, b_vspeed).get();
    } else {
        frame.line(23);
        Builtin(self, b_vspeed) = 0;
        if (Var(self, v_updowa).get() > CValue(0)) {
            Var(self, v_updowa) -= 1;
        } else {
            frame.line(27);
            Var(self, v_vdir) = Var(self, v_vdir).get() != CValue(1) ? 1 : -1;
            Var(self, v_mo_dist) = 0;
            Var(self, v_updowa) = Builtin(self, b_room_speed).get();
        }
    }
    frame.line(32);
    Var(self, v_meetpla) = frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(4),
                                      obj::o_player);
    frame.line(33);
    if (Var(self, v_meetpla).get() > CValue(0) &&
        Global(gv_move_jump).get() + Global(gv_move_jump_press).get() > CValue(0))
        Var(self, v_jumped) = 1;
    frame.line(35);
    if (Var(self, v_jumped).get() > CValue(0))
        Var(self, v_jumped) -= 0.02;
    else
        Var(self, v_jumped) = 0;
    frame.line(39);
    Var(self, v_dir) = Var(self, v_vdir).get();
    frame.line(41);
    const CValue speed = Builtin(self, b_vspeed).get();
    if (!PlayerAt(frame, self, 0) || !frame.call(fn_scrInstanceExists, obj::o_player).truth() ||
        Var(self, v_jumped).get() != CValue(0))
        return frame.ret();
    // The player's vspeed: read from its first instance, written to all.
    CValue playerSpeed;
    for (ZMObjectBase* player : frame.with(frame.call(fn_instance_find, obj::o_player, 0)))
        playerSpeed = Builtin(player, b_vspeed).get();
    if (!(playerSpeed > speed)) return frame.ret();
    frame.line(42);
    if (DebugLog_On()) {
        CValue text = "PLAYER VSPEED CORRECTION FROM ";
        text += frame.call(fn_string, playerSpeed);
        text += " TO ";
        text += frame.call(fn_string, speed);
        frame.call(fn_scr_debug_message, text);
    }
    frame.line(43);
    for (ZMObjectBase* player : frame.with(obj::o_player)) Builtin(player, b_vspeed) = speed;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_updown, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_updown) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_updown", &Script);
GameGlobalScript g_file("scr_move_updown", 10, &FileInit);

}  // namespace
