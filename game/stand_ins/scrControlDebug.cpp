// Stand-in for scrControlDebug(): the controller's debug overlay switches; none yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrControlDebug", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrControlDebug", &Script);

}  // namespace
