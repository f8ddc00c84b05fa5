// Stand-in for scrBossGetTotal(n): for 0 the number of defeated bosses, none
// until the world map's tables are there; for any other value 23, the number
// of bosses.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrBossGetTotal", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(frame.arg(0) == CValue(0) ? 0 : 23);
}

GameScript g_script("scrBossGetTotal", &Script);

}  // namespace
