// Stand-in for scr_inv_skilltier(k): the skill-point cost of skill k, 1 for
// every skill. The crafting issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_skilltier", self, other, result, argc, argv);
    return frame.ret(1);
}

GameScript g_script("scr_inv_skilltier", &Script);

}  // namespace
