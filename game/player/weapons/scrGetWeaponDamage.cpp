// scrGetWeaponDamage(stat index): the damage factor of the current weapon: 1,
// plus (stat total - 4) / 40 and the current slot's rarity / 4 when the stat
// total is above 4 outside the scanner's fire mode.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponDamage, self, other, argc, args);
    frame.line(1);
    CValue factor = 1, statBonus = 0, rarityBonus = 0;
    frame.line(2);
    const CValue stat = Global(gv_player_statstot).get()[frame.arg(0).toInt()];
    const int32_t mode = WeaponSlots_FireMode(Global(gv_firemode).get());
    if (stat > CValue(4) && mode != 0) {
        frame.line(3);
        statBonus = (stat - CValue(4)) / CValue(40);
        rarityBonus = WeaponSlots_Cell(Global(gv_invdata).get(), 7 + mode, 4) / CValue(4);
    }
    frame.line(5);
    return frame.ret(factor + statBonus + rarityBonus);
}

GameScript g_script("scrGetWeaponDamage", &Script);

}  // namespace
