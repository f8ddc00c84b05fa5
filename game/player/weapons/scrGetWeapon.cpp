// scrGetWeapon(selector): a fact about the weapon of the current fire mode: 0 the
// item id, 1 the sprite, 2 the weapon id, 3 the rarity; any other selector -1.
// The scanner's fire mode gives the scanner slot's item and rarity, weapon id 0
// and sprite 1159.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeapon, self, other, argc, args);
    frame.line(1);
    CValue item = 0, sprite = spr::scanner_weapon, rarity = 0;
    int32_t weapon = 0;
    frame.line(2);
    const int32_t mode = WeaponSlots_FireMode(Global(gv_firemode).get());
    const CValue row = Global(gv_invdata).get()[WeaponSlots_Row(mode)];
    item = row[2];
    rarity = row[4];
    if (mode > 0) {
        weapon = WeaponSlots_WeaponId(item);
        sprite = WeaponSlots_Cell(Global(gv_weapons).get(), weapon, 1);
    }
    frame.line(4);
    const CValue& selector = frame.arg(0);
    if (selector == CValue(0)) return frame.ret(item);
    if (selector == CValue(1)) return frame.ret(sprite);
    if (selector == CValue(2)) return frame.ret(CValue(weapon));
    if (selector == CValue(3)) return frame.ret(rarity);
    return frame.ret(CValue(-1));
}

GameScript g_script("scrGetWeapon", &Script);

}  // namespace
