// Stand-in for scr_freeze(steps): the hit freeze; not run yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_freeze", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_freeze", &Script);

}  // namespace
