// scr_inv_craftreq(craftable, level, ingredient, kind): one value of the
// running instance's crafting table: the item (kind 0) or amount (kind 1) of an
// ingredient 1-3 of a craftable; craftables 1-3 read their level's row, a
// level past the table the highest level's row.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_craftreq, self, other, argc, args);
    const CValue& level = frame.arg(1);
    frame.line(1);
    int32_t row = frame.call(fn_clamp, frame.arg(0), 1, 15).toInt();
    frame.line(2);
    const double l = level > CValue(0) ? std::floor(level.real()) : 0;
    if (l >= 1 && row < 4) {
        if (row == 1) row = 8 + static_cast<int32_t>(std::min(l, 4.0));
        else if (row == 2) row = 12 + static_cast<int32_t>(std::min(l, 4.0));
        else if (row == 3) row = 16 + static_cast<int32_t>(std::min(l, 3.0));
    }
    frame.line(3);
    const int32_t column = frame.call(fn_clamp, frame.arg(2) + CValue(3) * frame.arg(3), 1, 6).toInt();
    frame.line(4);
    const CValue table = Var(self, v_creq).get();
    const CValue recipe = table[row];
    return frame.ret(recipe[column]);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_craftreq, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_craftreq) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_craftreq", &Script);
GameGlobalScript g_file("scr_inv_craftreq", 10, &FileInit);

}  // namespace
