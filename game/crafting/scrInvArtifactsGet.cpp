// scrInvArtifactsGet(n): the installed flag of artifact n,
// global.stage_unlock[94][n]; 0 for an n outside the row.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/artifacts.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifactsGet, self, other, argc, args);
    frame.line(1);
    const int32_t n = frame.arg(0).toInt();
    const CValue row = Global(gv_stage_unlock)[kArtifactRow];
    if (n < 0 || n >= row.length()) return frame.ret(0);
    return frame.ret(row[n]);
}

GameScript g_script("scrInvArtifactsGet", &Script);

}  // namespace
