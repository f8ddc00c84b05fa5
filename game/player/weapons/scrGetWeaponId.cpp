// scrGetWeaponId(item id): the weapon id of an item: item id - 60 for the weapon
// items 60 to 75, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponId, self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue(WeaponSlots_WeaponId(frame.arg(0))));
}

GameScript g_script("scrGetWeaponId", &Script);

}  // namespace
