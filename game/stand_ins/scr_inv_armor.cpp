// Stand-in for scr_inv_armor(n): the total armour of the equipped gear; none is equipped.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_armor", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scr_inv_armor", &Script);

}  // namespace
