// Stand-in for scrConstructorDraw(): draws and runs the constructor screen; the crafting issue builds it. Draws nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrConstructorDraw", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrConstructorDraw", &Script);

}  // namespace
