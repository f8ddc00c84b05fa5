// Stand-in for scrGetWeaponDamage(stat index): the damage factor of the
// current weapon: 1, plus (stat total - 4) / 40 and the slot's rarity / 4
// when the stat total is above 4 outside the scanner fire mode.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_player_statstot("player_statstot");
GameVariable v_firemode("firemode");
GameVariable v_invdata("invdata");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeaponDamage", self, other, result, argc, argv);
    frame.line(1);
    CValue factor = 1;
    const CValue stats = Global(v_player_statstot).get();
    const CValue stat = stats[frame.arg(0).toInt()];
    const CValue mode = Global(v_firemode).get();
    frame.line(2);
    if (stat > CValue(4) && mode != CValue(0)) {
        const CValue inv = Global(v_invdata).get();
        const CValue row = inv[7 + mode.toInt()];
        factor = factor + (stat - CValue(4)) / CValue(40) + row[4] / CValue(4);
    }
    return frame.ret(factor);
}

GameScript g_script("scrGetWeaponDamage", &Script);

}  // namespace
