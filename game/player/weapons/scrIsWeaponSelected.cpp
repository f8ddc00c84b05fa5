// scrIsWeaponSelected(): the item id of the inventory row the inventory screen
// has selected when it is a weapon item (60 to 75), else false.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrIsWeaponSelected, self, other, argc, args);
    frame.line(1);
    CValue answer = false;
    frame.line(2);
    const CValue item = WeaponSlots_Cell(Global(gv_invdata).get(), Global(gv_slot).get().toInt(), 2);
    frame.line(3);
    if (item >= CValue(60) && item <= CValue(75)) answer = item;
    return frame.ret(answer);
}

GameScript g_script("scrIsWeaponSelected", &Script);

}  // namespace
