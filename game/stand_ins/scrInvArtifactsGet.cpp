// Stand-in for scrInvArtifactsGet(n): 1 when artifact n is installed; none are yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvArtifactsGet", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrInvArtifactsGet", &Script);

}  // namespace
