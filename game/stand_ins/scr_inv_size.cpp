// Stand-in for scr_inv_size(): the number of usable inventory slots; without gear
// every one of the 124 rows. The usable bag, global invsize, is its full 25 rows.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invsize("invsize");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_size", self, other, result, argc, argv);
    frame.line(1);
    Global(v_invsize) = 25;
    return frame.ret(124);
}

GameScript g_script("scr_inv_size", &Script);

}  // namespace
