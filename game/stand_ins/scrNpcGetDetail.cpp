// Stand-in for scrNpcGetDetail(object): the detail line of a character; the NPC
// identity tables are not built yet. Gives "".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrNpcGetDetail", self, other, result, argc, argv);
    return frame.ret("");
}

GameScript g_script("scrNpcGetDetail", &Script);

}  // namespace
