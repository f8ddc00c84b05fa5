// Stand-in for scr_controls_init(): scans the gamepad slots; no pad is recorded yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_controls_init", &Script);

}  // namespace
