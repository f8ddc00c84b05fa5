// Stand-in for scrGetWeapon(selector): a fact about the weapon of the current
// fire mode from its equipment row: 0 item id, 1 sprite, 2 weapon id (item id
// - 60 above 59, else 0), 3 rarity, else -1. The weapon table is empty yet,
// so the sprite is always the scanner's.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_firemode("firemode");
GameVariable v_invdata("invdata");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeapon", self, other, result, argc, argv);
    frame.line(1);
    CValue item = 0, weapon = 0, rarity = 0;
    frame.line(2);
    const CValue mode = Global(v_firemode).get();
    const CValue rows = Global(v_invdata).get();
    const CValue row = mode > CValue(0) ? rows[7 + mode.toInt()] : rows[5];
    item = row[2];
    rarity = row[4];
    if (mode > CValue(0) && item > CValue(59)) weapon = item - CValue(60);
    frame.line(4);
    const CValue& selector = frame.arg(0);
    if (selector == CValue(0)) return frame.ret(item);
    if (selector == CValue(1)) return frame.ret(CValue(spr::spr_1159));
    if (selector == CValue(2)) return frame.ret(weapon);
    if (selector == CValue(3)) return frame.ret(rarity);
    return frame.ret(CValue(-1));
}

GameScript g_script("scrGetWeapon", &Script);

}  // namespace
