// Stand-in for scrMapInit(): the minimap terrain grids of the current stage.
// It builds nothing yet; its callers read no result.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* ScrMapInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrMapInit", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrMapInit", &ScrMapInit);

}  // namespace
