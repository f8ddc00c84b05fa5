// scr_enemy_damage: a player shot touching the enemy costs it hit points
// (1 a step, or the weapon's factor for the bullet, lance, charge and melee
// hits, half again with the scan bonus) unless its damage mode, front shield
// or bubble stops it; an enemy already at no hit points is marked for removal.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The shots that carry the weapon's damage, with their damage type.
struct ShotType {
    int32_t object;
    // Matched against the enemy's mode in Vulnerable. Type 0 is not listed here because it stands
    // for a touching shot that is none of these objects.
    int type;
};
// The order matters, since the search stops at the first object touched. If a melee hit and a
// bullet overlap the enemy together, the hit counts as melee, the type that passes each of the
// modes 1 to 3.
constexpr ShotType kShotTypes[] = {
    {obj::o_weapon_melee_col, 2}, {obj::o_bullet, 1}, {obj::o_bullet_sniper, 3}, {obj::o_bullet_charge, 4}};

// Whether a damage mode lets a damage type through.
bool Vulnerable(const CValue& mode, int type) {
    // Mode 0, which accepts everything, is handled by the caller. A sniper hit (3) passes mode 2
    // but not 1 or 3, and a mode above 3 stops all types.
    if (mode == CValue(3)) return type == 4 || type == 2;
    if (mode == CValue(2)) return type == 3 || type == 2;
    if (mode == CValue(1)) return type == 1 || type == 2;
    return false;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_damage, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_takeDamage).get() == CValue(0)) return frame.ret();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    if (!frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) return frame.ret();
    frame.line(3);
    // These defaults hold for a shot outside the table: one hit point, and a type that only mode 0
    // lets through.
    CValue damage = 1;
    int type = 0;
    for (const ShotType& shot : kShotTypes) {
        if (frame.call(fn_place_meeting, x, y, shot.object).truth()) {
            type = shot.type;
            break;
        }
    }
    frame.line(4);
    if (type != 0) {
        const CValue weapon = frame.call(fn_scrGetWeapon, 2);
        const CValue stat = frame.call(fn_scrGetWeaponStat, weapon);
        // The damage is looked up in three steps, weapon, stat, factor, and does not depend on
        // which of the listed shots hit.
        damage = frame.call(fn_scrGetWeaponDamage, stat);
        frame.call(fn_scr_debugmsg, CValue("Weapon DMG ID: ") + frame.call(fn_string, weapon) + CValue(" Type: ") +
                                        frame.call(fn_string, stat) + CValue(" DmgType: ") +
                                        frame.call(fn_string, type) + CValue(" TOTAL DMG: ") +
                                        frame.call(fn_string, damage));
    }
    frame.line(5);
    // Done before the shield and bubble tests, so even a blocked shot stops the enemy's sideways
    // movement.
    if (Var(self, v_slowdown).get() == CValue(1)) Builtin(self, b_hspeed) = 0;
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(6);
    // The turn comes before the shield test, which reads the new dir. A shielded enemy hit from
    // behind therefore faces the player first and can block that very hit. Bosses do not turn.
    if (Var(self, v_turnWhenHit).get() > CValue(0) && Var(self, v_iamboss).get() == CValue(0)) {
        if (x > px && Var(self, v_dir).get() == CValue(1)) Var(self, v_dir) = -1;
        if (x < px && Var(self, v_dir).get() == CValue(-1)) Var(self, v_dir) = 1;
    }
    frame.line(8);
    bool shielded = false;
    // The shield covers a player up to 24 pixels above or below, both ends included, and strictly
    // on the side the enemy faces. A player at exactly the same x gets past it.
    if (Var(self, v_shield_front).get() == CValue(1) && py >= y - CValue(24) && py <= y + CValue(24)) {
        if (Var(self, v_dir).get() < CValue(0) && px < x) {
            shielded = true;
            frame.call(fn_scr_sfx, 108);
        }
        if (Var(self, v_dir).get() > CValue(0) && px > x) {
            shielded = true;
            frame.call(fn_scr_sfx, 108);
        }
    }
    frame.line(12);
    if (Var(self, v_bubble).get() == CValue(0) && !shielded) {
        // Set even when the damage mode then keeps the hit points unchanged.
        Var(self, v_hit) = 1;
        if (Var(self, v_hp).get() > CValue(0)) {
            const CValue mode = Var(self, v_mode).get();
            if (mode == CValue(0) || Vulnerable(mode, type)) {
                frame.line(15);
                CValue multiplier = 1;
                if (Var(self, v_critBuff).get() > CValue(0)) {
                    // The roll does not affect the damage, which is half again in any case: 2
                    // becomes 3. It only decides whether the scanCrit flag is raised, which
                    // happens for 16 to 100.
                    const CValue roll = frame.call(fn_irandom, 100);
                    multiplier = 1.5;
                    if (roll > CValue(15)) Global(gv_scanCrit) = 1;
                }
                Var(self, v_hp) -= damage * multiplier;
            }
            frame.line(20);
            frame.call(fn_scr_sfx, Var(self, v_iamboss).get() > CValue(0) ? 73 : 154);
        } else {
            frame.line(22);
            // Reached only when the hit points were used up before this run. A hit that takes the
            // last point leaves the mark alone here; the next unblocked one sets it.
            Var(self, v_iDestroy) = 1;
        }
    } else {
        frame.line(24);
        frame.call(fn_scr_sfx, frame.call(fn_choose, 11, 49));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_damage, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_damage) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_damage", &Script);
GameGlobalScript g_file("scr_enemy_damage", 10, &FileInit);

}  // namespace
