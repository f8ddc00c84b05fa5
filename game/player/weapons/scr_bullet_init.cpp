// scr_bullet_init(): sets a new player shot (self) up from the weapon of the
// current fire mode: the weapon's identity, the shot's own critical roll, its
// penetration, the rarity look, a shell casing, its light and the starting
// values of everything the flight step reads.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

// The chance and the roll stay on the shot as instance variables, while the flight step reads just
// the outcome in v_weaponCrit.
GameVariable v_weaponCritChance("_weaponCritChance");
GameVariable v_weaponCritRoll("_weaponCritRoll");

// Colours are packed as blue, green, red from the high byte down: 4235519 is 0x40A0FF, so red 255,
// green 160, blue 64.
constexpr int32_t kPurple = 8388736;
constexpr int32_t kOrange = 4235519;
constexpr int32_t kAqua = 16776960;

// Charged-shot sprites by rarity tier (rows 1 to 3) and active charge skills (0 to 2).
constexpr int32_t kChargedSprites[4][3] = {
    {0, 0, 0},
    {spr::charged_shot_tier_one, spr::charged_shot_tier_one_skill_one, spr::charged_shot_tier_one_skill_two},
    {spr::charged_shot_tier_two, spr::charged_shot_tier_two_skill_one, spr::charged_shot_tier_two_skill_two},
    {spr::charged_shot_tier_three, spr::charged_shot_tier_three_skill_one, spr::charged_shot_tier_three_skill_two},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bullet_init, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_stop_init);
    Var(self, v_showDebug) = 1;
    frame.line(3);
    // The identity comes first because the fire mode, critical chance, penetration and looks below
    // are all derived from it.
    Var(self, v_weaponItem) = frame.call(fn_scrGetWeapon, 0);
    Var(self, v_weaponId) = frame.call(fn_scrGetWeapon, 2);
    Var(self, v_weaponFiremode) = frame.call(fn_scrGetWeaponFiremode, Var(self, v_weaponId).get());
    Var(self, v_iRarity) = frame.call(fn_scrGetWeapon, 3);
    frame.line(7);
    const CValue item = Var(self, v_weaponItem).get();
    const CValue rarity = Var(self, v_iRarity).get();
    Var(self, v_weaponCritChance) = frame.call(fn_scrGetWeaponCrit, item, rarity, 1);
    // irandom includes both ends, giving 0 to 100. The strict comparison below means chance 0
    // cannot crit and chance 25 crits on rolls 0 to 24.
    Var(self, v_weaponCritRoll) = frame.call(fn_irandom, 100);
    Var(self, v_weaponCrit) = Var(self, v_weaponCritRoll).get() < Var(self, v_weaponCritChance).get() ? 1 : 0;
    frame.line(11);
    // A critical shot gains one point of penetration: base 2 becomes 3. That point lengthens the
    // piercing and also raises the damage number, which scr_bullet_step computes from the same
    // value.
    Var(self, v_penetration) = frame.call(fn_scrGetWeaponCrit, item, rarity, 0) + Var(self, v_weaponCrit).get();
    frame.line(12);
    const int32_t id = Var(self, v_weaponId).get().toInt();
    // Column 7 holds the hit effect object. An id outside 0 to 15 falls back to row 0 rather than
    // reading past the table, and scr_bullet_step takes 0 or -4 as no effect.
    Var(self, v_weaponHitFx) = WeaponSlots_Cell(Global(gv_weapons).get(), id >= 0 && id <= 15 ? id : 0, 7);

    frame.line(14);
    const CValue object = Builtin(self, b_object_index).get();
    auto is = [&](int32_t o) { return object == CValue(o); };
    // Colour 0 means leave v_bColore as it is, which is how rarity 2 of o_bullet changes its
    // sprite without a tint.
    auto look = [&](int32_t sprite, int32_t colour) {
        Builtin(self, b_sprite_index) = sprite;
        if (colour != 0) Var(self, v_bColore) = colour;
    };
    if (is(obj::o_bullet) && rarity > CValue(1)) {
        if (rarity == CValue(2)) look(spr::blaster_shot_rarity_two, 0);
        if (rarity == CValue(3)) look(spr::blaster_shot_rarity_three, kPurple);
        if (rarity == CValue(4)) look(spr::blaster_shot_rarity_four, kOrange);
    }
    frame.line(20);
    if (is(obj::o_bullet_sniper) && rarity > CValue(2)) {
        if (rarity == CValue(3)) look(spr::lance_shot_rarity_three, kPurple);
        if (rarity == CValue(4)) look(spr::lance_shot_rarity_four, kOrange);
    }
    frame.line(24);
    if (is(obj::o_bullet_shotgun) && rarity > CValue(2)) {
        if (rarity == CValue(3)) look(spr::shotgun_shot_rarity_three, kPurple);
        if (rarity == CValue(4)) look(spr::shotgun_shot_rarity_four, kOrange);
    }
    frame.line(28);
    if (is(obj::o_bullet_charge)) {
        const int32_t column =
            (frame.call(fn_scr_skill_active, 51) + frame.call(fn_scr_skill_active, 58)).toInt();
        // Tier 1 covers every rarity other than 3 and 4, so row 0 of the table is filler. Rarity 4
        // with one of the two skills active reads row 3, column 1.
        int32_t tier = 1;
        if (rarity == CValue(3)) {
            tier = 2;
            Var(self, v_bColore) = kPurple;
        }
        if (rarity == CValue(4)) {
            tier = 3;
            Var(self, v_bColore) = kOrange;
        }
        // A skill sum outside 0 to 2 uses column 0, which keeps the table index in range.
        Builtin(self, b_sprite_index) = kChargedSprites[tier][column >= 0 && column <= 2 ? column : 0];
    }
    frame.line(38);
    if (is(obj::o_bullet_spread)) {
        if (rarity == CValue(3)) look(spr::spread_shot_rarity_three, kPurple);
        if (rarity == CValue(4)) look(spr::spread_shot_rarity_four, kOrange);
    }

    frame.line(42);
    if (Global(gv_details).get() > CValue(0))
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::o_fx_bullethull);

    frame.line(44);
    Var(self, v_bullet_type) = 0;
    Builtin(self, b_image_speed) = 1;
    // The shot starts invisible and scr_bullet_step adds 0.2 a step, so it is fully shown after
    // about five steps.
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_iDestroy) = 0;
    Var(self, v_nTarget) = 0;
    Var(self, v_iReverse) = 0;
    // Fallback speed: scr_bullet_step gives it to a projectile whose speed is 0.
    Var(self, v_colspeed) = 1;
    // Lifetime in active steps. The shot is marked for its end on the step that finds the timer
    // already at 0.
    Var(self, v_bulletTimer) = 240;
    Var(self, v_checo) = 1;
    Var(self, v_iSetMovement) = 0;
    frame.line(55);
    if (is(obj::o_bullet_charge) || is(obj::o_bullet_chargelow)) {
        Var(self, v_bullet_type) = 3;
        // Charge adds half a point of piercing per unit, rounded down: penetration 2 with charge 5
        // gives floor(4.5), so 4. The global charge is read at this moment, so it must still hold
        // the fired value.
        Var(self, v_penet) =
            frame.call(fn_floor, Var(self, v_penetration).get() + Global(gv_charge).get() * CValue(0.5));
    } else {
        // v_penet is the count that contacts use up; v_penetration keeps the full figure.
        Var(self, v_penet) = Var(self, v_penetration).get();
    }
    frame.line(61);
    if (is(obj::o_bullet_sniper)) Var(self, v_bullet_type) = 2;
    frame.line(63);
    const CValue motion = Global(gv_details).get() > CValue(4) ? 1 : 0;
    // The handle must be kept: the step moves the light with it and destroys the light when the
    // shot ends.
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 1, kAqua, motion, 0.4, 0.2, 0.6, 0);
    frame.line(65);
    // Zero means no motion given yet. These resets have to come before scr_player_fire writes its
    // aim into the same variables, or the shot would lose it.
    Var(self, v_iVspeed) = 0;
    Var(self, v_iHspeed) = 0;
    Var(self, v_iAngle) = 0;
    Var(self, v_iSpeedo) = 0;
    // Copy for the damage number. It leaves out the charge bonus that went into v_penet.
    Var(self, v_penetrationInit) = Var(self, v_penetration).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bullet_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bullet_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_bullet_init", &Script);
GameGlobalScript g_file("scr_bullet_init", 10, &FileInit);

}  // namespace
