// Stand-in for scr_rumble(strength): gamepad rumble; none yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_rumble", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_rumble", &Script);

}  // namespace
