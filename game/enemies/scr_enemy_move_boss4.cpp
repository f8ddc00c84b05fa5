// scr_enemy_move_boss4: the fourth boss lies dormant until it is hurt inside
// the view, rises to the floor and loops through four phases: it tracks the
// player along the floor firing pairs of aimed shots; it flies up to the
// ceiling, crashes down and sets the floor on fire; it sits immune and
// healing while a drill enemy comes up on the far side and stones fall; and
// it sweeps across the view trailing its beam. The arena is read once from
// the left and right anchors.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

// Runs the boss as a state machine on the variable move, with phase_timer as a countdown shared by
// the phases. Script ends stray beams, spends its first call on Arena and afterwards lets States
// run one phase per call. move goes from 0 dormant and 1 rising to 2 tracking, 3 climbing, 4
// crashing, 5 healing and 6 or 7 sweeping, then back to 2. A phase must load the timer for the one
// that counts it down next: 300 for tracking, 160 for healing, 300 for sweeping and 240 for
// tracking again.
constexpr double kGreen = 65280;

// Both values must change together: the phases compare v_sprite to see whether a switch is due,
// while Script checks sprite_index to decide whether beams may live.
void Show(ZMObjectBase* self, double sprite) {
    Var(self, v_sprite) = sprite;
    Builtin(self, b_sprite_index) = sprite;
}

// Every beam is told to go; it ends itself on its next step.
void EndBeams(ScriptFrame& frame) {
    if (!frame.call(fn_scrInstanceExists, obj::o_enemy_boss4_laser).truth()) return;
    for (ZMObjectBase* beam : frame.with(obj::o_enemy_boss4_laser)) Var(beam, v_iDestroy) = 1;
}

CValue Make(ScriptFrame& frame, const CValue& x, const CValue& y, double depth, int32_t object) {
    return frame.call(fn_scr_create_depth, x, y, depth, object);
}

// The left anchor supplies the left limit and the floor, the right anchor the right limit and the
// ceiling. Anchors at x 100 and 600 let the boss move between 140 and 560.
void Arena(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(5);
    // A limit whose anchor is missing stays 0.
    const struct {
        const NameSlot* slot;
        const char* name;
    } limits[] = {{&v_xleft, "xleft"}, {&v_xright, "xright"}, {&v_xbottom, "xbottom"}, {&v_xtop, "xtop"}};
    // Only limits the instance lacks are set to 0; one it already has keeps its value unless an
    // anchor replaces it below.
    for (const auto& limit : limits)
        if (!frame.call(fn_variable_instance_exists, -1, limit.name).truth()) Var(self, *limit.slot) = 0;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (frame.call(fn_instance_exists, obj::o_anker_left).truth()) {
        if (ZMObjectBase* a = BossInstance(frame.call(fn_instance_nearest, x, y, obj::o_anker_left))) {
            Var(self, v_xleft) = ReadBuiltin(a, b_x) + CValue(40);
            Var(self, v_xbottom) = ReadBuiltin(a, b_y);
        }
    }
    if (frame.call(fn_instance_exists, obj::o_anker_right).truth()) {
        if (ZMObjectBase* a = BossInstance(frame.call(fn_instance_nearest, x, y, obj::o_anker_right))) {
            Var(self, v_xright) = ReadBuiltin(a, b_x) - CValue(40);
            Var(self, v_xtop) = ReadBuiltin(a, b_y) + CValue(133);
        }
    }
    // Set even when no anchor was found, so the arena is not looked up again.
    Var(self, v_ankerSet) = true;
}

// Waking takes two calls that both pass the test: the first only swaps the sprite, the second
// starts the fight.
void Dormant(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue x = ReadBuiltin(self, b_x);
    if (!(ReadVar(self, v_hp) < ReadVar(self, v_hpmax) && Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() &&
          ReadBuiltin(self, b_y) > Global(gv_view_y).get()))
        return;
    if (ReadVar(self, v_sprite) == CValue(spr::boss_four_dormant)) {
        Show(self, spr::boss_four_awake);
        return;
    }
    // Heal counts the drills in the room, so one left alive would keep it from placing its own.
    if (frame.call(fn_instance_exists, obj::o_enemy_drill).truth()) frame.call(fn_instance_destroy, obj::o_enemy_drill);
    Make(frame, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(4), 0, obj::boss_fight_flash);
    frame.call(fn_scr_sfx, 51);
    Var(self, v_move) = 1;
}

// Fires from 15 px to each side and 83 px above the boss. Each shot rolls its own error of up to 8
// px per axis around a point 12 px above the player's position, so the two rarely run to the same
// spot.
void FirePair(ScriptFrame& frame, ZMObjectBase* self) {
    for (double side : {-15.0, 15.0}) {
        const CValue sx = ReadBuiltin(self, b_x) + CValue(side);
        const CValue sy = ReadBuiltin(self, b_y) - CValue(83);
        const CValue shot = Make(frame, sx, sy, 0, obj::boss_aimed_shot);
        const CValue b = frame.call(fn_irandom_range, -8, 8);
        const CValue a = frame.call(fn_irandom_range, -8, 8);
        if (ZMObjectBase* s = BossInstance(shot)) {
            Builtin(s, b_direction) = frame.call(fn_point_direction, sx, sy, Global(gv_playerx).get() + a,
                                                 Global(gv_playery).get() - CValue(12) + b);
            Builtin(s, b_speed) = 3;
        }
    }
}

void Track(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    // Reaching 0 only changes move; the rest of this call still tracks and may fire.
    if (ReadVar(self, v_phase_timer) > CValue(0))
        Var(self, v_phase_timer) -= 1;
    else
        Var(self, v_move) = 3;
    // True on the first call after a sweep, which is when the sweep's beam has to go.
    if (ReadVar(self, v_sprite) != CValue(spr::boss_four_awake)) {
        Show(self, spr::boss_four_awake);
        EndBeams(frame);
    }
    frame.line(46);
    const CValue px = Global(gv_playerx).get();
    // Both tests read x afresh, so a gap under 1 px to the left cancels out: with the player at
    // 9.5, x goes 10, 9, 10.
    if (ReadBuiltin(self, b_x) > px) Builtin(self, b_x) -= 1;
    if (ReadBuiltin(self, b_x) < px) Builtin(self, b_x) += 1;
    Builtin(self, b_x) = frame.call(fn_clamp, ReadBuiltin(self, b_x), ReadVar(self, v_xleft), ReadVar(self, v_xright));
    frame.line(50);
    // The 30-call pause counts down only while fewer than two shots exist, so a pair still in
    // flight delays the next one.
    if (frame.call(fn_instance_number, obj::boss_aimed_shot) < CValue(2)) {
        if (ReadVar(self, v_iPhase) > CValue(0)) {
            Var(self, v_iPhase) -= 1;
        } else {
            FirePair(frame, self);
            Var(self, v_iPhase) = 30;
        }
    }
}

void Crash(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(70);
    const CValue bottom = ReadVar(self, v_xbottom);
    // The last drop may pass the floor, and the next call corrects it: with the floor at 400, y
    // goes 396, 404, then 400.
    if (ReadBuiltin(self, b_y) < bottom - CValue(1)) {
        Builtin(self, b_y) += 8;
        return;
    }
    Global(gv_screenshake) = 1;
    // The climb left vspeed at -2, which works against the fall until it is cleared here.
    Builtin(self, b_vspeed) = 0;
    Builtin(self, b_y) = bottom;
    Var(self, v_phase_timer) = 160;
    Global(gv_stage_flash) = 1;
    frame.line(76);
    // While an earlier fire exists move stays 4, so the landing lines above repeat on each call
    // and healing begins only once the fire is gone.
    if (frame.call(fn_instance_exists, obj::o_stage_fire).truth()) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    Make(frame, x, y, 600, obj::o_stage_fire);
    if (ZMObjectBase* left = BossInstance(Make(frame, x - CValue(16), y + CValue(4), 600, obj::o_stage_fire)))
        Var(left, v_brandL) = 1;
    if (ZMObjectBase* right = BossInstance(Make(frame, x + CValue(16), y + CValue(4), 600, obj::o_stage_fire)))
        Var(right, v_brandR) = 1;
    Var(self, v_move) = 5;
}

// Picks a spot on the wider side of the boss, at least 26 px from it and from the wall. With
// limits 140 and 560, a boss at 200 gives 226 to 534 and one at 500 gives 166 to 474. The drill
// starts 64 px below the floor.
void PlaceDrill(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue xleft = ReadVar(self, v_xleft);
    const CValue xright = ReadVar(self, v_xright);
    const CValue middle = xleft + (xright - xleft) * CValue(0.5);
    CValue dx = frame.call(fn_irandom_range, x + CValue(26), xright - CValue(26));
    if (x > middle) dx = frame.call(fn_irandom_range, x - CValue(26), xleft + CValue(26));
    const CValue dy = ReadVar(self, v_xbottom) + CValue(64);
    if (ZMObjectBase* drill = BossInstance(Make(frame, dx, dy, 800, obj::o_enemy_drill))) Var(drill, v_dontWait) = 1;
    frame.call(fn_scr_debug_message, CValue("*** DRILL CREATED AT: ") + frame.call(fn_string, dx) + CValue(" ") +
                                         frame.call(fn_string, dy));
}

void Heal(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(90);
    const CValue drills = frame.call(fn_instance_number, obj::o_enemy_drill);
    // After the countdown the boss stays immune until no drill is left; only then does it take
    // damage again and start the sweep.
    if (!(ReadVar(self, v_phase_timer) > CValue(0))) {
        if (drills == CValue(0)) {
            Var(self, v_takeDamage) = true;
            Var(self, v_phase_timer) = 300;
            Var(self, v_move) = 6;
        }
        return;
    }
    if (ReadVar(self, v_sprite) != CValue(spr::boss_four_drilling)) Show(self, spr::boss_four_drilling);
    Var(self, v_takeDamage) = false;
    // Hardmode 0 heals 0.5 per call, or 80 over the 160 calls, and hardmode 1 heals 0.75, or 120.
    // The number shown is ten times the amount.
    const CValue h = (CValue(2) + Global(gv_hardmode).get()) / CValue(4);
    Var(self, v_hp) += h;
    frame.call(fn_scr_fx_dmgnum, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) - CValue(133), h * CValue(10), 0, 0, kGreen);
    // Checked on each call of the countdown, so a drill destroyed early is replaced.
    if (drills == CValue(0)) PlaceDrill(frame, self);
    Var(self, v_phase_timer) -= 1;
    Global(gv_screenshake) = 1;
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_vspeed) = 0;
    frame.line(105);
    // Adds at most one stone per call, up to 4 at hardmode 0 and 5 at hardmode 1. xtop - 133 gives
    // back the height of the right anchor.
    if (frame.call(fn_instance_number, obj::o_stage_stone) < CValue(4) + Global(gv_hardmode).get())
        Make(frame,
             frame.call(fn_irandom_range, ReadVar(self, v_xleft) + CValue(16), ReadVar(self, v_xright) - CValue(16)),
             ReadVar(self, v_xtop) - CValue(133), 800, obj::o_stage_stone);
}

void Sweep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(120);
    if (ReadVar(self, v_phase_timer) > CValue(0)) {
        Var(self, v_phase_timer) -= 1;
    } else {
        Var(self, v_phase_timer) = 240;
        Var(self, v_move) = 2;
    }
    // The sprite has to change before the beam is made, since Script ends all beams on the next
    // call if another sprite is showing.
    if (ReadVar(self, v_sprite) != CValue(spr::boss_beam_sweep)) Show(self, spr::boss_beam_sweep);
    if (!frame.call(fn_scrInstanceExists, obj::o_enemy_boss4_laser).truth())
        Var(self, v_mylaser) = Make(frame, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1200, obj::o_enemy_boss4_laser);
    // The beam takes the position from before this call's move, so it lags the boss by up to 2 px.
    if (ZMObjectBase* beam = BossInstance(ReadVar(self, v_mylaser))) {
        Builtin(beam, b_x) = ReadBuiltin(self, b_x);
        Builtin(beam, b_y) = ReadBuiltin(self, b_y);
    }
    frame.line(130);
    // When the timer has just set move to 2, neither test matches and the boss stands still for
    // this call. At the left edge move becomes 7 and the next test already steps right in the same
    // call.
    if (ReadVar(self, v_move) == CValue(6)) {
        if (ReadBuiltin(self, b_x) <= Global(gv_view_x).get() + CValue(24))
            Var(self, v_move) = 7;
        else
            Builtin(self, b_x) -= 2;
    }
    if (ReadVar(self, v_move) == CValue(7)) {
        if (ReadBuiltin(self, b_x) < Global(gv_view_xw).get() - CValue(24))
            Builtin(self, b_x) += 2;
        else
            Var(self, v_move) = 6;
    }
    Builtin(self, b_x) = frame.call(fn_clamp, ReadBuiltin(self, b_x), ReadVar(self, v_xleft), ReadVar(self, v_xright));
}

void States(ScriptFrame& frame, ZMObjectBase* self) {
    // Read once, so a phase that changes move hands over on the next call, not within this one.
    const CValue move = ReadVar(self, v_move);
    if (move == CValue(0)) {
        Dormant(frame, self);
    } else if (move == CValue(1)) {
        frame.line(30);
        if (ReadBuiltin(self, b_y) <= ReadVar(self, v_xbottom)) {
            Var(self, v_phase_timer) = 300;
            Var(self, v_move) = 2;
        } else {
            Builtin(self, b_y) -= 1;
            Global(gv_screenshake) = 2;
        }
    } else if (move == CValue(2)) {
        Track(frame, self);
    } else if (move == CValue(3)) {
        frame.line(60);
        if (ReadBuiltin(self, b_y) <= ReadVar(self, v_xtop) + CValue(16))
            Var(self, v_move) = 4;
        else
            Builtin(self, b_vspeed) = -2;
        EndBeams(frame);
    } else if (move == CValue(4)) {
        Crash(frame, self);
    } else if (move == CValue(5)) {
        Heal(frame, self);
    } else if (move == CValue(6) || move == CValue(7)) {
        Sweep(frame, self);
    }
}

// Reached through kind 34 in the rule table of scr_enemy_move, which lets a boss with a positive
// iamboss run this even on held steps.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_boss4, self, other, argc, args);
    ZMObjectBase* const boss = self;
    frame.line(1);
    if (ReadBuiltin(boss, b_sprite_index) != CValue(spr::boss_beam_sweep)) EndBeams(frame);
    frame.line(3);
    if (!ReadVar(boss, v_ankerSet).truth()) {
        Arena(frame, boss);
        return frame.ret();
    }
    States(frame, boss);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_boss4, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_boss4) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_boss4", &Script);
GameGlobalScript g_file("scr_enemy_move_boss4", 10, &FileInit);

}  // namespace
