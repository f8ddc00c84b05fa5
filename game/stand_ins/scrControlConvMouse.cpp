// Stand-in for scrControlConvMouse(last): choosing a dialogue answer with the
// mouse; the mouse chooses no answer yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrControlConvMouse", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrControlConvMouse", &Script);

}  // namespace
