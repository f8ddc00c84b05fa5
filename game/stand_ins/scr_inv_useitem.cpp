// Stand-in for scr_inv_useitem(item, mode): uses one unit of an item; the inventory does
// not exist yet, so nothing is used.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_useitem", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_inv_useitem", &Script);

}  // namespace
