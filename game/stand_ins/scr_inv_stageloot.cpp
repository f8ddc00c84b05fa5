// Stand-in for scr_inv_stageloot(): the loot level of the current stage; every stage has
// level 1 until the loot tables exist.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_stageloot", self, other, result, argc, argv);
    return frame.ret(1);
}

GameScript g_script("scr_inv_stageloot", &Script);

}  // namespace
