// scr_pmov_step: fills the calling instance's input snapshot from the controls, or in
// online play from its slot's key row; all zero while a dialogue is on screen.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The key row of an online slot, or undefined when the slot is -1 or the row is too
// short to hold the ten key states.
CValue OnlineRow(ScriptFrame& frame, const CValue& slot) {
    // Undefined is the answer for every failure, so the caller has one thing to test.
    if (slot < CValue(0)) return CValue();
    const CValue keys = Global(gv_iKeys).get();
    // The order matters: the length is asked for only once keys is known to be an array, and the
    // slot is compared with it before indexing. With 2 rows, slot 2 is refused.
    if (!frame.call(fn_is_array, keys).truth() || slot >= frame.call(fn_array_length, keys)) return CValue();
    CValue row = keys[slot.toInt()];
    // The highest index the caller reads is 9, so ten entries are the least that will do.
    if (!frame.call(fn_is_array, row).truth() || frame.call(fn_array_length, row) < CValue(10)) return CValue();
    return row;
}

// gv_iOnline picks one of two sources that exclude each other. When movement is not allowed
// neither runs, and the fields keep their last values unless the dialogue block at the end clears
// them.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_pmov_step, self, other, argc, args);
    frame.line(1);
    if (Global(gv_player_move).get() > CValue(0) && Global(gv_iOnline).get() != CValue(0)) {
        frame.line(2);
        const CValue row = OnlineRow(frame, Var(self, v_pId).get());
        // Without a usable row nothing is written, so the snapshot of the step before stays in
        // force.
        if (!row.isUndefined()) {
            Var(self, v_pmov_left) = row[1];
            Var(self, v_pmov_up) = row[2];
            Var(self, v_pmov_right) = row[3];
            Var(self, v_pmov_down) = row[4];
            Var(self, v_pmov_jump) = row[5];
            // The row has a single jump state, so the press field copies it and stays set as long
            // as jump does. Local play fills the two from separate globals.
            Var(self, v_pmov_jump_press) = Var(self, v_pmov_jump).get();
            Var(self, v_pmov_block) = row[6];
            Var(self, v_pmov_sprint) = row[7];
            Var(self, v_pmov_fire) = row[9];
            // No look states are taken from the row, so they are zeroed rather than left at older
            // values.
            for (const GameVariable* look : {&v_pmov_lookup, &v_pmov_lookdown, &v_pmov_lookleft, &v_pmov_lookright})
                Var(self, *look) = 0;
        }
    }
    frame.line(14);
    if (Global(gv_player_move).get() > CValue(0) && Global(gv_iOnline).get() == CValue(0)) {
        frame.line(15);
        Var(self, v_pmov_down) = Global(gv_move_down).get();
        Var(self, v_pmov_up) = Global(gv_move_up).get();
        Var(self, v_pmov_left) = Global(gv_move_left).get();
        Var(self, v_pmov_right) = Global(gv_move_right).get();
        frame.line(19);
        // During the intro in this room the fire field is not written; it keeps its former value
        // and is not forced to 0.
        if (!(Global(gv_playIntro).get() != CValue(0) && Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart)))
            Var(self, v_pmov_fire) = Global(gv_move_fire).get();
        frame.line(21);
        Var(self, v_pmov_jump) = Global(gv_move_jump).get();
        Var(self, v_pmov_jump_press) = Global(gv_move_jump_press).get();
        Var(self, v_pmov_block) = Global(gv_move_block).get();
        Var(self, v_pmov_sprint) = Global(gv_move_sprint).get();
        Var(self, v_pmov_lookup) = Global(gv_look_up).get();
        Var(self, v_pmov_lookdown) = Global(gv_look_down).get();
        Var(self, v_pmov_lookleft) = Global(gv_look_left).get();
        Var(self, v_pmov_lookright) = Global(gv_look_right).get();
    }
    frame.line(30);
    // Comes last so that it overrides whichever source has just filled the fields. It also works
    // when movement is not allowed and neither source ran.
    if (Global(gv_dialog).get() != CValue("")) {
        frame.line(31);
        for (const GameVariable* field :
             {&v_pmov_down, &v_pmov_up, &v_pmov_left, &v_pmov_right, &v_pmov_fire, &v_pmov_jump, &v_pmov_jump_press,
              &v_pmov_block, &v_pmov_sprint, &v_pmov_lookup, &v_pmov_lookdown, &v_pmov_lookleft, &v_pmov_lookright})
            Var(self, *field) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_pmov_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_pmov_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_pmov_step", &Script);
GameGlobalScript g_file("scr_pmov_step", 10, &FileInit);

}  // namespace
