// Stand-in for scrInvArtifactsInit(): the artifact printer state; no artifacts yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvArtifactsInit", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrInvArtifactsInit", &Script);

}  // namespace
