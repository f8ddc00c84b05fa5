// Stand-in for scr_controls_reset(): clears the per-step input states. No
// input is read yet; the block input, which the start-up does not create,
// is cleared here so that every reader finds it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_move_block("move_block");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_reset", self, other, result, argc, argv);
    frame.line(1);
    Global(v_move_block) = 0;
    return frame.ret();
}

GameScript g_script("scr_controls_reset", &Script);

}  // namespace
