// Stand-in for scrInvArtifactsGet(n): the installed flag of artifact n, global.stage_unlock[94][n].
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_unlock("stage_unlock");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvArtifactsGet", self, other, result, argc, argv);
    frame.line(1);
    const CValue table = Global(v_stage_unlock).get();
    return frame.ret(table[94][frame.arg(0).toInt()]);
}

GameScript g_script("scrInvArtifactsGet", &Script);

}  // namespace
