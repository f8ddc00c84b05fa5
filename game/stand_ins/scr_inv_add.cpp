// Stand-in for scr_inv_add(item, quality): puts an item of that quality into the inventory; no inventory yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_add", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_inv_add", &Script);

}  // namespace
