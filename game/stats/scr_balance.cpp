// scr_balance(): turns level, attribute points, worn gear, skills, artifacts,
// constructor upgrades, planet and difficulty into the player's maxima,
// regeneration, ammunition, charge and cool-down values.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// The sums the worn gear feeds.
enum Sum { GH, GP, G1, G2, G3, G4, GE, kSums };

// One body row of the inventory and the sum each of its four gear items feeds.
struct GearRow {
    // Row of global.invdata to look at; column 2 of that row is read as the item and column 4 as
    // its quality.
    int32_t row;
    // Paired by index with feeds, so the two arrays must be edited together: item 26 in row 1 is
    // items[1] and adds to feeds[1], G3.
    int32_t items[4];
    Sum feeds[4];
};

// Rows in the order they are read: HEAD, TORSO, ARMS, HANDS, LEGS, FEET.
constexpr GearRow kGear[] = {
    {1, {20, 26, 32, 38}, {GP, G3, GH, GP}},
    {4, {21, 27, 33, 39}, {GH, G1, GP, GH}},
    {2, {22, 28, 34, 40}, {GP, G2, GE, G4}},
    {3, {23, 29, 35, 41}, {GP, G4, GE, G2}},
    {6, {24, 30, 36, 42}, {GH, GP, GE, GP}},
    {7, {25, 31, 37, 43}, {GH, GP, GE, GP}},
};

constexpr int32_t kPlanetIcar = 5;
constexpr int32_t kFrostAbsorber = 4;
constexpr int32_t kJetpack = 3;

// Returns the call's value as it is, so the formulas can multiply by it; Has instead tests for
// exactly 1.
CValue Skill(ScriptFrame& frame, int n) { return frame.call(fn_scr_skill_active, n); }
bool Has(ScriptFrame& frame, int n) { return Skill(frame, n) == CValue(1); }

// Sets element `column` of row `row` of a global table of rows.
void SetCell(const GameVariable& table, int32_t row, int32_t column, const CValue& value) {
    // Reads the row, changes one column and writes the whole row back, so the other columns keep
    // their values and the change lands whether or not cells shares storage with the table. For
    // the weapon table, scr_weapon_init lays down rows 0 to 12, which covers the rows set below.
    CValue cells = Global(table).get()[row];
    cells[column] = value;
    Global(table)[row] = cells;
}

// Rebuilds the maxima from their inputs instead of adjusting the former values, so gear that is
// taken off leaves nothing behind. The order matters: the gear sums come first because the energy
// bonus, stat totals and hp and psi maxima read them, and current hp and psi are trimmed only once
// the new maxima are known.
RValue ScrBalance(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_balance, self, other, argc, args);
    frame.line(1);
    CValue sum[kSums] = {0, 0, 0, 0, 0, 0, 0};
    {
        const CValue inv = Global(gv_invdata).get();
        for (const GearRow& gear : kGear) {
            const CValue item = inv[gear.row][2];
            const CValue quality = inv[gear.row][4];
            // The four ids of a row differ, so a slot feeds at most one sum, and an item not
            // listed for its row adds nothing.
            for (int k = 0; k < 4; ++k)
                if (item == CValue(gear.items[k])) sum[gear.feeds[k]] += frame.call(fn_scrInvGetStats, item, quality, 1);
        }
    }
    frame.line(20);
    const CValue weapon = frame.call(fn_scrGetWeapon, 2);
    const CValue weaponClass = frame.call(fn_scrGetWeaponFiremode, weapon);
    const CValue s14 = Skill(frame, 14), s20 = Skill(frame, 20), s29 = Skill(frame, 29), s37 = Skill(frame, 37),
                 s41 = Skill(frame, 41), s52 = Skill(frame, 52), s62 = Skill(frame, 62);
    // Stays 0 for a fire mode other than 1, 2 or 3. In mode 2 with skills 29 and 41 at 1 it is 2,
    // which scr_epmod divides by 100 and so turns into 2 % more energy.
    CValue bonus = 0;
    if (weaponClass == CValue(1)) bonus = s14 + s20;
    if (weaponClass == CValue(2)) bonus = s29 + s37 + s41;
    if (weaponClass == CValue(3)) bonus = s52 + s62;
    Global(gv_player_epmod) = sum[GE] + bonus;
    frame.line(30);
    Global(gv_player_req) = frame.call(fn_scr_get_emax, Global(gv_player_level).get());
    Global(gv_healMax) = frame.call(fn_scrGetHealpods);
    frame.line(32);
    const CValue points = Global(gv_player_stats).get();
    const CValue t4 = points[4] + sum[G4], t3 = points[3] + sum[G3], t2 = points[2] + sum[G2],
                 t1 = points[1] + sum[G1];
    // Totals go to their own array, so gear is not written into the points and cannot pile up from
    // call to call.
    Global(gv_player_statstot)[4] = t4;
    Global(gv_player_statstot)[3] = t3;
    Global(gv_player_statstot)[2] = t2;
    Global(gv_player_statstot)[1] = t1;
    Global(gv_player_statstot)[0] = 0;
    frame.line(37);
    // With no gear or bonus, t1 = 5 and t2 = 4 give 20 + 10 + 4 = 34.
    Global(gv_player_hpmax) = frame.call(
        fn_clamp, CValue(20) + sum[GH] + Global(gv_player_hpbonus).get() + CValue(2) * t1 + t2, 14, 200);
    Global(gv_player_hpmin) = CValue(10) + CValue(4) * Skill(frame, 76) + CValue(6) * Skill(frame, 80) +
                             CValue(10) * Skill(frame, 83);
    frame.line(39);
    CValue psi = CValue(320) + sum[GP] + Global(gv_player_psibonus).get() + CValue(10) * t3 + CValue(5) * t4;
    // The cut must come before psimax, psimin and the trim below, which all use the reduced value:
    // 320 becomes 64, and the minimum floor(64 / 6) = 10.
    if (frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get()) == CValue(kPlanetIcar) &&
        frame.call(fn_scrInvArtifactsGet, kFrostAbsorber) == CValue(0))
        psi = frame.call(fn_floor, psi * CValue(0.2));
    Global(gv_player_psimax) = psi;
    Global(gv_player_psimin) = frame.call(fn_floor, psi / CValue(6));
    Global(gv_player_psiregen) = CValue(1) + CValue(0.02) * t3;
    frame.line(45);
    // A damaged save can take the maximum below 0; psi stays at least 0.
    if (Global(gv_player_psi).get() > psi) Global(gv_player_psi) = psi > CValue(0) ? psi : CValue(0);
    // Only a surplus is trimmed; a higher maximum does not heal.
    if (Global(gv_player_hp).get() > Global(gv_player_hpmax).get()) Global(gv_player_hp) = Global(gv_player_hpmax).get();
    frame.line(47);
    const CValue s81 = Skill(frame, 81);
    // Skill 81 counts in two terms, 250 + 360 = 610; with skill 71 as well the sum is 400 + 180 +
    // 610 = 1190.
    Global(gv_player_oxygen_max) = CValue(400) + CValue(180) * Skill(frame, 71) + CValue(250) * s81 + CValue(360) * s81;
    frame.line(48);
    CValue magazine = 12;
    // Tested from the largest magazine down, because the tiers do not add up: skill 15 gives 30
    // even when 9 and 4 are active too.
    if (Has(frame, 15))
        magazine = 12 + 18;
    else if (Has(frame, 9))
        magazine = 12 + 12;
    else if (Has(frame, 4))
        magazine = 12 + 6;
    SetCell(v_ammo, 1, 1, magazine);
    frame.line(52);
    Global(gv_chargemax) = CValue(6) + Skill(frame, 63) + Skill(frame, 57) + Skill(frame, 46);
    Global(gv_chargemin) = CValue(5) - Skill(frame, 54);
    Global(gv_chargeinc) = CValue(0.75) + CValue(0.21) * Skill(frame, 59) + CValue(0.15) * Skill(frame, 53) +
                          CValue(0.08) * Skill(frame, 48);
    frame.line(55);
    const bool s44 = Has(frame, 44), s40 = Has(frame, 40), s35 = Has(frame, 35), s31 = Has(frame, 31);
    // Either of 44 and 40 gives 4, otherwise either of 35 and 31 gives 3, otherwise 2.
    SetCell(v_ammo, 2, 1, s44 || s40 ? 2 + 2 : s35 || s31 ? 2 + 1 : 2);
    frame.line(58);
    SetCell(v_ammo, 1, 2,
            CValue(60) - (CValue(6) * Skill(frame, 24) + CValue(9) * Skill(frame, 28) + CValue(12) * Skill(frame, 36)));
    frame.line(59);
    // A pair must be complete: 44 with 35 leaves u at 0. With u at 1 the values below are halved,
    // 20 to 10 and 30 to 15.
    const int u = (s44 && s40) || (s35 && s31) ? 1 : 0;
    SetCell(v_weapons, 12, 3, 20 - 10 * u);
    SetCell(v_weapons, 7, 3, 30 - 15 * u);
    SetCell(v_weapons, 2, 3, 30 - 15 * u);
    frame.line(63);
    {
        const CValue inv = Global(gv_invdata).get();
        const CValue mode = Global(gv_firemode).get();
        // Mode 1 depends on row 8, mode 2 on row 9 and mode 3 on row 10; an item of 0 there drops
        // the mode to 0.
        if ((inv[8][2] == CValue(0) && mode == CValue(1)) || (inv[9][2] == CValue(0) && mode == CValue(2)) ||
            (inv[10][2] == CValue(0) && mode == CValue(3)))
            Global(gv_firemode) = 0;
    }
    frame.line(66);
    Global(gv_repairtime) = CValue(200) - CValue(50) * Global(gv_hardmode).get();
    Global(gv_dmg_explosive) = CValue(12) + CValue(4) * Global(gv_hardmode).get() + CValue(2) * Global(gv_hardcore).get();
    frame.line(68);
    Global(gv_jetpack) = frame.call(fn_scrInvArtifactsGet, kJetpack);
    frame.line(69);
    CValue defenders = 0, sentinels = 0;
    // The status values are summed, so four constructors at 1 give an upgrade value of 4.
    for (int n = 10; n <= 13; ++n) defenders += frame.call(fn_scrConstructorGetStatus, n);
    for (int n = 6; n <= 9; ++n) sentinels += frame.call(fn_scrConstructorGetStatus, n);
    Global(gv_upgrade)[1] = defenders;
    Global(gv_upgrade)[2] = sentinels;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_balance, self, other, argc, args);
    frame.line(1);
    // Stores the same function that g_script registers by name, so both routes run one body.
    Global(gv_scr_balance) = Method_New(&ScrBalance);
    return frame.ret();
}

GameScript g_script("scr_balance", &ScrBalance);
GameGlobalScript g_file("scr_balance", 10, &FileInit);

}  // namespace
