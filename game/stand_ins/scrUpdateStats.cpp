// Stand-in for scrUpdateStats(): sends the statistics to the platform services, which
// answer "not available".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrUpdateStats", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrUpdateStats", &Script);

}  // namespace
