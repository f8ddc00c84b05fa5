// scrGetWeaponExt(fire mode, selector): scrGetWeapon for a fire mode given as
// argument; fire mode 0 gives item 0, sprite 1018 and the scanner slot's rarity.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

// Works out all four facts from the mode's inventory row, then returns the one the selector names,
// or -1 for an unknown selector. The rarity is read for every mode.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponExt, self, other, argc, args);
    frame.line(1);
    CValue item = 0, sprite = spr::scanner_weapon, rarity = 0;
    int32_t weapon = 0;
    frame.line(2);
    const int32_t mode = WeaponSlots_FireMode(frame.arg(0));
    const CValue row = Global(gv_invdata).get()[WeaponSlots_Row(mode)];
    rarity = row[4];
    // Only here is the item id read, so mode 0 reports item 0 whatever its row holds, unlike
    // scrGetWeapon. Item 67 gives weapon 7 and the sprite from row 7 of the weapon table; a
    // non-weapon item falls back to weapon 0.
    if (mode > 0) {
        item = row[2];
        weapon = WeaponSlots_WeaponId(item);
        sprite = WeaponSlots_Cell(Global(gv_weapons).get(), weapon, 1);
    } else {
        frame.line(3);
        // Replaces the scanner_weapon sprite set at the start.
        sprite = spr::item_icons;
    }
    frame.line(4);
    const CValue& selector = frame.arg(1);
    if (selector == CValue(0)) return frame.ret(item);
    if (selector == CValue(1)) return frame.ret(sprite);
    if (selector == CValue(2)) return frame.ret(CValue(weapon));
    if (selector == CValue(3)) return frame.ret(rarity);
    return frame.ret(CValue(-1));
}

GameScript g_script("scrGetWeaponExt", &Script);

}  // namespace
