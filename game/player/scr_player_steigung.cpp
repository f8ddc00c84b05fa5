// scr_player_steigung: lifts the walking player one pixel up slopes and one-pixel steps;
// near a steep-slope marker the lift also shifts it one pixel forward.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The position is read anew on each call, so a probe made after a lift starts from the shifted
// place.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, const CValue& dx, const CValue& dy) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, object).truth();
}

// One lift towards `side` (1 right, -1 left) when solid is ahead at foot level and free above.
void Lift(ScriptFrame& frame, ZMObjectBase* self, int side) {
    // steilDruf is 0 or 1 and serves twice: as the depth of the foot probe and as the forward
    // shift.
    const CValue steep = Var(self, v_steilDruf).get();
    // Traced for side 1 on a steep slope at (100, 50): (101, 51) must be solid and (101, 49) free,
    // and the player then moves to (101, 49). With steep at 0 the solid probe is at (101, 50) and
    // x stays.
    if (Meets(frame, self, obj::solid_ground, side, steep) && !Meets(frame, self, obj::solid_ground, side, -1)) {
        Builtin(self, b_y) -= 1;
        Builtin(self, b_x) += steep * CValue(side);
        // Stays 1 across steps until the outer condition in Script fails; scr_player_sprite reads
        // it to keep the run pose.
        Var(self, v_oninc) = 1;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_steigung, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_pmov_right).get() + Var(self, v_pmov_left).get() > CValue(0) &&
        Var(self, v_blocol_up).get() < CValue(1) && Var(self, v_blocol_do).get() > CValue(0)) {
        frame.line(2);
        // The marker counts within 2 pixels on either side, whichever way the player walks. This
        // must be settled before the lifts, because Lift reads steilDruf.
        if (Meets(frame, self, obj::o_block_16162, 2, 0) || Meets(frame, self, obj::o_block_16162, -2, 0)) {
            if (DebugLog_On()) frame.call(fn_scr_debugmsg, CValue("STEIL DRUF ") + frame.call(fn_string, Global(gv_blink3).get()));
            Var(self, v_steilDruf) = 1;
        } else {
            Var(self, v_steilDruf) = 0;
        }
        frame.line(8);
        // With both directions pressed both lifts may run, the second one starting from where the
        // first left the player.
        if (Var(self, v_pmov_right).get() > CValue(0)) Lift(frame, self, 1);
        frame.line(9);
        if (Var(self, v_pmov_left).get() > CValue(0)) Lift(frame, self, -1);
    } else {
        frame.line(11);
        // Only oninc is cleared when the walk ends; steilDruf keeps its last value until the next
        // walking step.
        Var(self, v_oninc) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_steigung, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_steigung) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_steigung", &Script);
GameGlobalScript g_file("scr_player_steigung", 10, &FileInit);

}  // namespace
