// Stand-in for scr_inv_get_drop(table, rarity, kind): the item number of a random drop; with
// no loot tables yet it is always item 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_get_drop", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scr_inv_get_drop", &Script);

}  // namespace
