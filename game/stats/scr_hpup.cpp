// scr_hpup(amount): the one rule for every heal and hit of the player. A heal is
// raised by the best healing skill and capped at the maximum; a hit is halved by
// the dash guard, scaled by difficulty and armour, and paid with hit points or,
// while the psi shield is up, with psi until the shield breaks.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// Turns one signed amount into changes of the player's hit points, psi and shield. The entry
// function does nothing once the stage end is set; otherwise it sends positive amounts to Heal
// and, if no block applies, negative ones to Hit, while 0 changes nothing. Both helpers make their
// calls through the entry function's frame. Hit keeps the amount negative until the shield branch
// turns it into a positive psi cost.
bool Skill(ScriptFrame& frame, int n) { return frame.call(fn_scr_skill_active, n) == CValue(1); }

bool NumbersShown() {
    const CValue option = Global(gv_fx_numbers).get();
    return option == CValue(1) || option == CValue(2);
}

void Heal(ScriptFrame& frame, const CValue& amount) {
    frame.line(3);
    double m = 1;
    // Tested from the strongest down, since only one factor applies: 85 and 75 together still give
    // 1.5.
    if (Skill(frame, 85))
        m = 1.5;
    else if (Skill(frame, 78))
        m = 1.2;
    else if (Skill(frame, 75))
        m = 1.1;
    frame.line(4);
    const CValue h = amount * CValue(m);
    frame.line(5);
    if (Global(gv_player_hp).get() + h > Global(gv_player_hpmax).get())
        Global(gv_player_hp) = Global(gv_player_hpmax).get();
    else
        Global(gv_player_hp) += h;
}

// Expects an amount below 0, which ScrHpup checks, and takes it by value because the dash guard
// changes it.
void Hit(ScriptFrame& frame, CValue a) {
    frame.line(8);
    if (Global(gv_player_dash).get() > CValue(0) && Skill(frame, 74)) a = a / CValue(2);
    frame.line(9);
    // Hardmode 1 adds 0.5 and hardcore 1 adds 1, so both together give 2.5.
    const CValue k = CValue(1) + Global(gv_hardmode).get() / CValue(2) + Global(gv_hardcore).get();
    frame.line(10);
    CValue crit = 0;
    const CValue r = frame.call(fn_irandom, 100);
    // irandom includes its upper bound, so with both modes at 0 the values 0 to 7 pass, 8 out of
    // 101. The repeated entries are weights: 1 has four chances in ten, 4 has one. The result goes
    // only to the damage number and does not change the damage.
    if (r <= CValue(7) + Global(gv_hardmode).get() + Global(gv_hardcore).get())
        crit = frame.call(fn_choose, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4);
    // Armour outside 0-100 would turn a hit into a heal or a psi gain.
    frame.line(11);
    const CValue armor = frame.call(fn_clamp, Global(gv_armor).get(), 0, 100);
    // A hit of -10 with k = 1 and armour 40 becomes -6.
    const CValue d = a * k * CValue(0.01) * (CValue(100) - armor);
    const CValue numberY = Global(gv_playery).get() - CValue(18);
    if (Global(gv_player_shield).get() < CValue(1)) {
        frame.line(13);
        // Tested before the change, so a fatal hit leaves exactly 0 and not a negative value.
        if (Global(gv_player_hp).get() + d > CValue(0)) {
            Global(gv_player_hp) += d;
            if (Global(gv_player_oxygen).get() > CValue(0)) frame.call(fn_scr_freeze, 60);
            if (NumbersShown())
                frame.call(fn_scr_fx_dmgnum, Global(gv_playerx).get(), numberY, d, crit, 0, 255);
            frame.call(fn_scr_sfx, frame.call(fn_choose, snd::snd_176, snd::snd_177));
        } else {
            frame.line(19);
            Global(gv_player_hp) = 0;
        }
        frame.line(21);
        frame.call(fn_scr_rumble, 0.6);
        Global(gv_screenshake) = 1;
        return;
    }
    frame.line(24);
    // Each hit point costs 8 psi, so -6 costs 48. The test below is strict: a player with exactly
    // 48 psi loses the shield.
    const CValue cost = d * CValue(-8);
    if (Global(gv_player_psi).get() > cost) {
        Global(gv_player_psi) -= cost;
        frame.call(fn_scr_sfx, snd::shield_absorb);
        if (NumbersShown())
            frame.call(fn_scr_fx_dmgnum, Global(gv_playerx).get(), numberY, frame.call(fn_round, cost), crit, 1,
                       16776960);
        return;
    }
    frame.line(30);
    frame.call(fn_scr_sfx, snd::shield_break);
    // The breaking hit takes neither psi nor hit points; with the shield at 0, a following hit
    // goes to the hit points.
    Global(gv_player_shield) = 0;
    if (!frame.call(fn_scrInstanceExists, obj::shield_break_effect).truth())
        frame.call(fn_scr_create_depth, Builtin(frame.self(), b_x).get(), Builtin(frame.self(), b_y).get(), 100,
                   obj::shield_break_effect);
}

RValue ScrHpup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_hpup, self, other, argc, args);
    const CValue& a = frame.arg(0);
    frame.line(1);
    if (Global(gv_stage_end).get() != CValue(0)) return frame.ret();
    frame.line(2);
    if (a > CValue(0)) {
        Heal(frame, a);
        return frame.ret();
    }
    frame.line(7);
    // Heals have already returned, so camera offsets, iframes and highlight block hits only.
    if (a < CValue(0) && Global(gv_stage_camx).get() + Global(gv_stage_camy).get() < CValue(1) &&
        Global(gv_iframes).get() == CValue(0) && Global(gv_highlight).get() == CValue(0))
        Hit(frame, a);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_hpup, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_hpup) = Method_New(&ScrHpup);
    return frame.ret();
}

GameScript g_script("scr_hpup", &ScrHpup);
GameGlobalScript g_file("scr_hpup", 10, &FileInit);

}  // namespace
