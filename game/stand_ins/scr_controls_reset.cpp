// Stand-in for scr_controls_reset(): clears the per-step input states. No
// input is read yet; the block, switch and back inputs, which the start-up does
// not create, are cleared here so that every reader finds them.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_move_block("move_block");
GameVariable v_move_switch("move_switch");
GameVariable v_move_back("move_back");
GameVariable v_move_switch_hold("move_switch_hold");
GameVariable v_move_switch_down("move_switch_down");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_reset", self, other, result, argc, argv);
    frame.line(1);
    Global(v_move_block) = 0;
    Global(v_move_switch) = 0;
    Global(v_move_back) = 0;
    Global(v_move_switch_hold) = 0;
    Global(v_move_switch_down) = 0;
    return frame.ret();
}

GameScript g_script("scr_controls_reset", &Script);

}  // namespace
