// Stand-in for scrGlitch(strength, speed): the screen glitch effect; not drawn yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGlitch", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrGlitch", &Script);

}  // namespace
