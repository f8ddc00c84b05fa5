// Stand-in for scr_inv_init(): builds the empty inventory grid global.invdata: rows 0
// to 123, columns 0 to 3, all 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_init", self, other, result, argc, argv);
    frame.line(1);
    for (int32_t row = 123; row >= 0; --row) {
        CValue columns;
        for (int32_t column = 3; column >= 0; --column) columns[column] = 0;
        Global(v_invdata)[row] = columns;
    }
    return frame.ret();
}

GameScript g_script("scr_inv_init", &Script);

}  // namespace
