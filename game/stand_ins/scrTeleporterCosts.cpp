// Stand-in for scrTeleporterCosts(): sets global.teleportCosts from the teleport-cost skill
// and artifact; with neither learned the cost stays as it is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrTeleporterCosts", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrTeleporterCosts", &Script);

}  // namespace
