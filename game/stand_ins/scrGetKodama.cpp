// Stand-in for scrGetKodama(n): the number of kodama collectibles found; none yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetKodama", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrGetKodama", &Script);

}  // namespace
