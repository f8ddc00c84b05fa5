// Stand-in for scr_controls(): reads this step's input into the move_ globals; no input
// is read yet, so they keep their values.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_controls", &Script);

}  // namespace
