// scrEnemyMoveFalla: the Falla wakes when the player comes near, walks the
// floor of its arena towards the player while its gun fires, leaps high after
// its fourth shot, crashes down on the player's position and sets the floor on
// fire; badly hurt, it rests out of harm's reach healing towards half its hit
// points before walking again.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Script runs one phase per call: 0 waits, 1 walks, 2 rises, 3 falls and burns the floor, and 4 or
// 5 lead back to 1 through ToWalk. The landing in Fall picks 4 or 5 by health. v_yyy is the floor
// height that the leap is measured from and the fall ends at. v_firecd serves both as the gun's
// cooldown and, in phase 5, as the rest timer; nothing in this code counts it down.
constexpr double kWakeDistance = 128;
constexpr double kDeadZone = 64;
constexpr double kArenaLeft = 926;
constexpr double kArenaRight = 1406;
constexpr double kWalkStep = 2;
constexpr double kShotsBeforeLeap = 3;  // the leap follows more than this many
constexpr double kLeapHeight = 256;
constexpr double kRise = 2;
constexpr double kFall = 1.6;
constexpr double kFallHard = 2;
constexpr double kRestSteps = 240;
constexpr double kFireReach = 4;
constexpr double kFireReachHurt = 16;
constexpr double kHeal = 0.1;

// Exactly half does not count as hurt: with 100 hit points, 49.9 does and 50 does not.
bool Hurt(ZMObjectBase* self) { return Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.5); }

void Walk(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    if (Var(self, v_enemyWait).get() > CValue(0)) {
        Var(self, v_enemyWait) -= 1;
        return;
    }
    // irandom includes its upper bound, so the chance is 4 in 101 per call. The pause starts with
    // the next call; this one may still take a step.
    if (frame.call(fn_irandom, 100) < CValue(4)) Var(self, v_enemyWait) = frame.call(fn_irandom_range, 30, 120);
    const CValue x = Builtin(self, b_x).get();
    // Probing 1 px higher keeps the floor itself from blocking the walk.
    const CValue y = Builtin(self, b_y).get() - CValue(1);
    if (x < px - CValue(kDeadZone) && x < CValue(kArenaRight) &&
        !frame.call(fn_place_meeting, x + CValue(4), y, obj::solid_ground).truth())
        Builtin(self, b_x) += kWalkStep;
    // x is read again after the step to the right. The dead zone spans 128 px and a step only 2,
    // so one call cannot step both ways.
    const CValue now = Builtin(self, b_x).get();
    if (now > px + CValue(kDeadZone) && now > CValue(kArenaLeft) &&
        !frame.call(fn_place_meeting, now - CValue(4), y, obj::solid_ground).truth())
        Builtin(self, b_x) -= kWalkStep;
}

// Back to walking with the gun ready at once and no contact damage.
void ToWalk(ZMObjectBase* self) {
    Var(self, v_firecd) = 1;
    Var(self, v_collisionDmg) = 0;
    // Without this reset phase 1 would still see more than three shots and leap again at once.
    Var(self, v_fired) = 0;
    Var(self, v_phase) = 1;
}

void Fall(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    if (Builtin(self, b_y).get() < Var(self, v_yyy).get()) {
        // From the full height of 256 px the fall takes about 160 calls, or 128 in hard mode.
        Builtin(self, b_y) += Global(gv_hardmode).get() > CValue(0) ? kFallHard : kFall;
        // Each call closes a tenth of the remaining gap, so 100 px becomes 90, then 81, while the
        // player stands still.
        Builtin(self, b_x) = frame.call(fn_lerp, Builtin(self, b_x).get(), px, 0.1);
        Var(self, v_firecd) = 20;
        Var(self, v_collisionDmg) = 1;
        return;
    }
    // Stands before the early return, so the shaking goes on for as long as a fire delays the next
    // phase.
    Global(gv_screenshake) = 3;
    // Any fire still burning in the room holds the Falla on the floor.
    if (frame.call(fn_instance_exists, obj::o_stage_fire).truth()) return;
    // Taken once so that the reach of the fire and the phase that follows agree.
    const bool hurt = Hurt(self);
    const CValue fire = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get() - CValue(100), obj::o_stage_fire);
    const double reach = hurt ? kFireReachHurt : kFireReach;
    for (ZMObjectBase* f : frame.with(fire)) {
        Var(f, v_brandL) = reach;
        Var(f, v_brandR) = reach;
    }
    if (!hurt) {
        Var(self, v_phase) = 4;
    } else {
        Var(self, v_phase) = 5;
        // Here v_firecd becomes the length of the rest that phase 5 waits out.
        Var(self, v_firecd) = kRestSteps;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveFalla, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    // Corrects the overshoot of the fall: with the floor at 500, a fall from 499 reaches 500.6 and
    // the next call puts it back to 500, where Fall takes its landing branch.
    if (Builtin(self, b_y).get() > Var(self, v_yyy).get()) Builtin(self, b_y) = Var(self, v_yyy).get();
    frame.line(3);
    // Read once, so a phase set during this call first runs on the next one.
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        if (frame.call(fn_distance_to_point, px, Global(gv_playery).get()) < CValue(kWakeDistance))
            Var(self, v_phase) = 1;
    } else if (phase == CValue(1)) {
        Walk(frame, self, px);
        // Undoes the invulnerability of phase 5, which ToWalk leaves in place.
        Var(self, v_takeDamage) = 1;
        if (Var(self, v_fired).get() > CValue(kShotsBeforeLeap)) Var(self, v_phase) = 2;
    } else if (phase == CValue(2)) {
        // The check keeps sprite_index from being assigned again on each call of the rise.
        if (Var(self, v_sprite).get() != CValue(spr::spr_1267)) {
            Var(self, v_sprite) = spr::spr_1267;
            Builtin(self, b_sprite_index) = spr::spr_1267;
        }
        if (Builtin(self, b_y).get() > Var(self, v_yyy).get() - CValue(kLeapHeight)) {
            Builtin(self, b_y) -= kRise;
            Var(self, v_firecd) = 100;
        } else {
            Var(self, v_phase) = 3;
        }
        Var(self, v_enemyWait) = 0;
    } else if (phase == CValue(3)) {
        Fall(frame, self, px);
    } else if (phase == CValue(4)) {
        Var(self, v_sprite) = spr::onibi;
        ToWalk(self);
    } else if (phase == CValue(5)) {
        Var(self, v_sprite) = spr::spr_1435;
        Var(self, v_takeDamage) = 0;
        if (Var(self, v_firecd).get() > CValue(0)) {
            // Healing stops once half is reached, but the rest still lasts until the timer has run
            // out.
            if (Hurt(self)) Var(self, v_hp) += kHeal;
        } else {
            ToWalk(self);
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveFalla, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveFalla) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveFalla", &Script);
GameGlobalScript g_file("scrEnemyMoveFalla", 10, &FileInit);

}  // namespace
