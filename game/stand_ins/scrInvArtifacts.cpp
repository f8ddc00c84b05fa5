// Stand-in for scrInvArtifacts(): draws and runs the survival-gear printer; the crafting issue builds it. Draws nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvArtifacts", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrInvArtifacts", &Script);

}  // namespace
