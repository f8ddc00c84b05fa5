// Stand-in for scr_weapon_init(): builds global.weapons, the weapon table: rows 0
// to 12 of columns 0 to 3, all 0, so the balance can set the fire cool-downs of
// weapons 2, 7 and 12.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_weapons("weapons");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_weapon_init", self, other, result, argc, argv);
    frame.line(1);
    for (int32_t row = 12; row >= 0; --row) {
        CValue columns;
        for (int32_t column = 3; column >= 0; --column) columns[column] = 0;
        Global(v_weapons)[row] = columns;
    }
    return frame.ret();
}

GameScript g_script("scr_weapon_init", &Script);

}  // namespace
