// scrGetWeaponDps(weapon id, damage): damage per second at the weapon's fire
// interval (60 steps a second); 0 for an id outside the weapon table or an
// interval of 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponDps, self, other, argc, args);
    frame.line(1);
    const CValue& id = frame.arg(0);
    if (!(id >= CValue(0) && id <= CValue(15)) || id.isString()) return frame.ret(CValue(0));
    const CValue interval = WeaponSlots_Cell(Global(gv_weapons).get(), id.toInt(), 3);
    if (interval == CValue(0)) return frame.ret(CValue(0));
    return frame.ret(frame.arg(1) * CValue(60) / interval);
}

GameScript g_script("scrGetWeaponDps", &Script);

}  // namespace
