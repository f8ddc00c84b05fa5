// scrGetWeaponCrit(item id, rarity, selector): 0 the penetration figure, 1 the
// critical chance in percent, 2 the penetration bonus, else 0. The shot asking
// (by its object) or the weapon's class picks the crit stat and the skill
// bonuses; an inner roll may add a point of penetration. With the inventory
// open the roll and the bonus are 0, so the tooltip stays steady.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponCrit, self, other, argc, args);
    auto skill = [&](int n) { return frame.call(fn_scr_skill_active, n); };
    frame.line(1);
    CValue skillCrit = 0, penetrationBonus = 0;
    int32_t critStat = 2;
    const CValue weapon = frame.call(fn_scrGetWeaponId, frame.arg(0));
    const CValue weaponClass = frame.call(fn_scrGetWeaponFiremode, weapon);
    const CValue object = self ? Builtin(self, b_object_index).get() : CValue(-1);
    auto is = [&](int32_t o) { return object == CValue(o); };
    frame.line(4);
    if (is(obj::o_bullet) || is(obj::o_bullet_spread) || weaponClass == CValue(1)) {
        critStat = 1;
        skillCrit = CValue(10) * skill(12) + CValue(5) * skill(3);
    }
    frame.line(8);
    if (is(obj::o_bullet_sniper) || weaponClass == CValue(2)) {
        critStat = 3;
        skillCrit = CValue(4) * skill(27) + CValue(6) * skill(30) + CValue(10) * skill(42);
        penetrationBonus = skill(26) + skill(32);
    }
    frame.line(13);
    if (is(obj::o_bullet_charge) || weaponClass == CValue(3)) {
        critStat = 4;
        penetrationBonus = skill(64);
    }
    frame.line(17);
    if (is(obj::o_bullet_chargelow)) {
        critStat = 4;
        penetrationBonus = 0;
    }
    frame.line(21);
    if (is(obj::o_bullet_melee) || is(obj::o_bullet_whip) || is(obj::o_bullet_shotgun) ||
        weaponClass == CValue(0) || weaponClass == CValue(4)) {
        critStat = 2;
        penetrationBonus = 0;
    }
    frame.line(25);
    CValue roll = frame.call(fn_irandom, 100);
    if (Global(gv_inventory).get() > CValue(0)) {
        roll = 0;
        penetrationBonus = 0;
    }
    frame.line(29);
    const CValue innerCrit = roll > CValue(90) - skillCrit ? 1 : 0;
    const CValue statValue = Global(gv_player_stats).get()[critStat] - CValue(4);
    const int32_t row = weapon.toInt() >= 0 && weapon.toInt() <= 15 ? weapon.toInt() : 0;
    frame.line(31);
    const CValue penetration = frame.call(
        fn_round, CValue(1) + WeaponSlots_Cell(Global(gv_weapons).get(), row, 6) + innerCrit + penetrationBonus);
    const CValue chance = frame.call(fn_round, CValue(10) + skillCrit + statValue * CValue(0.5) +
                                                   frame.arg(1) * CValue(2));
    frame.line(34);
    const CValue& selector = frame.arg(2);
    if (selector == CValue(0)) return frame.ret(penetration);
    if (selector == CValue(1)) return frame.ret(chance);
    if (selector == CValue(2)) return frame.ret(penetrationBonus);
    return frame.ret(CValue(0));
}

GameScript g_script("scrGetWeaponCrit", &Script);

}  // namespace
