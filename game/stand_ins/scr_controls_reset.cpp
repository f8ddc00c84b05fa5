// Stand-in for scr_controls_reset(): clears the per-step gamepad and mouse input states;
// no input is read yet, so there is nothing to clear.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_reset", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_controls_reset", &Script);

}  // namespace
