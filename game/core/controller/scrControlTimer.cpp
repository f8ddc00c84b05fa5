// scrControlTimer(): the game's clocks, run by the controller every frame.
// It advances the four blink phases and, once every 61 frames, counts the
// room, menu and play time, runs the heal-over-time tick and remembers the
// window's geometry.
#include <algorithm>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// A phase between 0 and 1 that turns at either end.
void Swing(const GameVariable& phase, ZMObjectBase* self, const GameVariable& direction, double step) {
    // Runs in two parts split by the rmtimer countdown: the blink phases move on every call, while
    // the clocks, healing and window record below it wait for the countdown to reach 0. The phases
    // are globals, but their directions and the countdown live on the calling instance.
    if (Var(self, direction).get() == CValue(0)) {
        if (Global(phase).get() < CValue(1)) {
            Global(phase) += step;
        } else {
            // Turning uses up a call without moving the phase. With a step of 0.05, a climb from 0
            // takes about 20 calls before this one.
            Var(self, direction) = 1;
        }
    } else if (Global(phase).get() > CValue(0)) {
        Global(phase) -= step;
    } else {
        Var(self, direction) = 0;
    }
}

RValue ScrControlTimer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlTimer, self, other, argc, args);
    frame.line(1);
    CValue halt = Global(gv_pause).get();
    halt += Global(gv_stop).get();
    // Only stage 1 freezes these two phases on a pause or stop; blink3 and blink4 below run on
    // regardless.
    if (!(halt != CValue(0) && Global(gv_stage).get() == CValue(1))) {
        Swing(v_blink, self, v_blinkset, 0.01);
        Swing(v_blink2, self, v_blinkset2, 0.05);
    }
    frame.line(2);
    Swing(v_blink3, self, v_blinkset3, 0.02);
    frame.line(3);
    // blinkset4 is direction and hold counter in one. On reaching 1 the phase sets it to 60, 59
    // calls count it down to 1, and then the phase falls; at the bottom, -60 counts up to -1 in
    // the same way.
    if (Var(self, v_blinkset4).get() <= CValue(0)) {
        if (Var(self, v_blinkset4).get() < CValue(-1)) {
            Var(self, v_blinkset4) += 1;
        } else if (Global(gv_blink4).get() < CValue(1)) {
            Global(gv_blink4) += 0.01;
        } else {
            Var(self, v_blinkset4) = 60;
        }
    } else if (Var(self, v_blinkset4).get() > CValue(1)) {
        Var(self, v_blinkset4) -= 1;
    } else if (Global(gv_blink4).get() > CValue(0)) {
        Global(gv_blink4) -= 0.01;
    } else {
        Var(self, v_blinkset4) = -60;
    }
    frame.line(4);
    // Work needed on every call must stay above this return.
    if (Var(self, v_rmtimer).get() > CValue(0)) {
        Var(self, v_rmtimer) -= 1;
        return frame.ret();
    }
    // Once a second.
    frame.line(5);
    if (Global(gv_stage).get() > CValue(0)) {
        Global(gv_time_room) += 1;
    } else {
        Global(gv_time_menu) += 1;
    }
    frame.line(6);
    const CValue room = Builtin(self, b_room).get();
    // Unlike the room and menu clocks above, play time stands still during a pause.
    if (!(Global(gv_pause).get() > CValue(0)) && room != CValue(rm::rm_outro) && room != CValue(rm::rm_outro2) &&
        room != CValue(rm::rm_outro3)) {
        Global(gv_time_total) += 1;
        // A mode level read from a save outside 0 to 2 counts on the nearest one.
        Global(gv_time_mode)[std::clamp(Global(gv_hardmode).get().toInt(), 0, 2)] += 1;
    }
    frame.line(7);
    CValue held = Global(gv_stop).get();
    held += Global(gv_pause).get();
    // hot is the number of healing ticks left: 3 gives three scr_hpup calls, one per tick, and a
    // pause or stop delays them without using them up.
    if (held == CValue(0) && Var(self, v_hot).get() > CValue(0)) {
        frame.call(fn_scr_hpup, 5);
        Var(self, v_hot) -= 1;
    }
    frame.line(8);
    if (Global(gv_console).get() == CValue(0)) {
        if (Var(self, v_altEnter).get() > CValue(0)) Var(self, v_altEnter) -= 1;
        // Fullscreen leaves the last windowed geometry untouched. An altEnter of 2 skips one tick
        // and records on the next, as it is lowered before this test.
        if (!frame.call(fn_window_get_fullscreen).truth() && Var(self, v_altEnter).get() < CValue(1)) {
            Global(gv_window_w) = frame.call(fn_window_get_width);
            Global(gv_window_h) = frame.call(fn_window_get_height);
            Global(gv_window_x) = frame.call(fn_window_get_x);
            Global(gv_window_y) = frame.call(fn_window_get_y);
        }
    }
    frame.line(9);
    // With a room_speed of 60, the next 60 calls only count down and the 61st gets past the
    // return.
    Var(self, v_rmtimer) = Builtin(self, b_room_speed).get();
    return frame.ret();
}

GameScript g_script("scrControlTimer", &ScrControlTimer);

}  // namespace
