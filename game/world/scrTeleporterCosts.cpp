// scrTeleporterCosts(): in a playable stage, sets global.teleportCosts from the
// teleport skill and artifact: 200 with both, 400 with one, 800 with neither.
// Elsewhere the cost keeps its value.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

constexpr int kSkillCompressor = 84;
constexpr int kArtifactNeurolink = 8;

RValue ScrTeleporterCosts(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrTeleporterCosts, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0))) return frame.ret();
    const CValue n =
        frame.call(fn_scr_skill_active, kSkillCompressor) + frame.call(fn_scrInvArtifactsGet, kArtifactNeurolink);
    frame.line(2);
    if (n > CValue(1))
        Global(gv_teleportCosts) = 200;
    else if (n > CValue(0))
        Global(gv_teleportCosts) = 400;
    else
        Global(gv_teleportCosts) = 800;
    return frame.ret();
}

GameScript g_script("scrTeleporterCosts", &ScrTeleporterCosts);

}  // namespace
