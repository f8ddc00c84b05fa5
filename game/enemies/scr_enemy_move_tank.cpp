// scr_enemy_move_tank: the tank boss drives its eleven phases between the
// left and right limit markers: it waits for the player to come level,
// stands at either end while its head aims, drives from end to end, and now
// and then drives out of view on one side and comes back, upright on the
// left marker's line or upside down on the right marker's. It faces the
// player (or the way it drives when upside down), keeps its head (bobbing
// while it aims) and its tracks on the body and hands them its weapon mode.
// Frozen, it flashes and loses 0.02 hit points per step where it stands.
// Without both markers it keeps its facing, parts and bookkeeping only.
#include <array>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

// Indexed by phase number, so the order must match the blocks in Phases; Bookkeeping uses entry 0
// for a value outside 0 to 10.
constexpr std::array<const char*, 11> kPhaseText = {
    "->0: Init",
    "->1: STAY RIGHT - AIM",
    "->2: MOVE LEFT ON GROUND",
    "->3: STAY LEFT - AIM",
    "->4: MOVE RIGHT ON GROUND",
    "->5: MOVE LEFT -> OUT OF VIEW",
    "->6: MOVE RIGHT -> INVERTED",
    "->7: MOVE LEFT -> INVERTED",
    "->8: MOVE IN FROM RIGHT",
    "->9: MOVE IN FROM LEFT",
    "->10: MOVE RIGHT -> OUT OF VIEW",
};
// Pixels to either side of the tank within which the upright body keeps its facing.
constexpr double kDeadZone = 40;
// How far past a marker the tank drives before it picks its next phase: with the left marker at
// 100 it goes on until x is 4 or less.
constexpr double kBeyond = 96;
// Start value of v_waypoint_cd. The wait can differ from 360 steps, because Bob uses the same
// countdown for the head.
constexpr double kAimTime = 360;
constexpr double kRest = 60;

// The upside-down case derives the facing from movement, comparing x with v_xx, the position
// stored the last time this branch ran. Each branch stores x at once, so the second test cannot
// undo the first.
void Face(ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    if (ReadBuiltin(self, b_image_yscale) == CValue(1)) {
        const CValue px = Global(gv_playerx).get();
        if (px < x - CValue(kDeadZone)) Builtin(self, b_image_xscale) = -1;
        if (px > x + CValue(kDeadZone)) Builtin(self, b_image_xscale) = 1;
        return;
    }
    if (ReadVar(self, v_xx) != x) {
        if (ReadVar(self, v_xx) < x) {
            Builtin(self, b_image_xscale) = 1;
            Var(self, v_xx) = x;
        }
        if (ReadVar(self, v_xx) > x) {
            Builtin(self, b_image_xscale) = -1;
            Var(self, v_xx) = x;
        }
    }
}

// The head's offset: fixed at 8, or bobbing between -8 and 8 with a rest at
// either end on the shared countdown.
void Bob(ZMObjectBase* self) {
    if (ReadVar(self, v_waypoint_dir) == CValue(1)) {
        Var(self, v_waypoint_ty) = 8;
        return;
    }
    const bool rising = ReadVar(self, v_waypoint_set) == CValue(0);
    const CValue ty = ReadVar(self, v_waypoint_ty);
    // Rising refers to the value: y grows downwards, so the head sinks on the screen. While it
    // rests, both this function and Bookkeeping count down, which takes two off per step.
    if (rising ? ty < CValue(8) : ty > CValue(-8)) {
        Var(self, v_waypoint_ty) = ty + CValue(rising ? 1 : -1);
    } else if (ReadVar(self, v_waypoint_cd) > CValue(0)) {
        Var(self, v_waypoint_cd) -= 1;
    } else {
        // Reloading here also postpones the end of the wait in phases 1 and 3, because Parts runs
        // before Drive tests for 0.
        Var(self, v_waypoint_cd) = kRest;
        Var(self, v_waypoint_set) = rising ? 1 : 0;
    }
}

// Runs before Drive, so the parts get the position from before this step's movement. A part that
// does not exist is skipped, and without a head Bob does not run either.
void Parts(ZMObjectBase* self) {
    if (ZMObjectBase* head = BossFirst(obj::o_enemy_tankhead)) {
        Bob(self);
        Builtin(head, b_x) = ReadBuiltin(self, b_x);
        Builtin(head, b_y) =
            ReadBuiltin(self, b_image_yscale) == CValue(1) ? ReadBuiltin(self, b_y) + ReadVar(self, v_waypoint_ty) : ReadBuiltin(self, b_y);
        Var(head, v_mode) = ReadVar(self, v_mode);
        // Copied only when the head's own value is 0, so a hit already running on the head is not
        // restarted.
        if (ReadVar(self, v_hit) == CValue(1) && ReadVar(head, v_hit) == CValue(0)) Var(head, v_hit) = 1;
        Builtin(head, b_image_yscale) = ReadBuiltin(self, b_image_yscale);
        Builtin(head, b_image_angle) = ReadBuiltin(self, b_image_angle);
    }
    if (ZMObjectBase* tracks = BossFirst(obj::o_enemy_tankraupe)) {
        Builtin(tracks, b_x) = ReadBuiltin(self, b_x);
        Builtin(tracks, b_y) = ReadBuiltin(self, b_y);
        Var(tracks, v_mode) = ReadVar(self, v_mode);
        Builtin(tracks, b_image_xscale) = ReadBuiltin(self, b_image_xscale);
        Builtin(tracks, b_image_yscale) = ReadBuiltin(self, b_image_yscale);
        Builtin(tracks, b_image_angle) = ReadBuiltin(self, b_image_angle);
    }
    Builtin(self, b_image_index) = ReadVar(self, v_mode);
}

// Cycles 1, 2, 3, 1; a mode of 0 also leads to 1. It is called on arrival in phases 9, 8 and 2, so
// the weapon changes between stands, not during them.
void AdvanceMode(ZMObjectBase* self) {
    const CValue mode = ReadVar(self, v_mode);
    Var(self, v_mode) = mode < CValue(3) ? mode + CValue(1) : CValue(1);
}

struct Ends {
    CValue left, right;
};

// The phase blocks, tested from 10 down to 0: a block that sets a lower
// phase lets that phase's block run in the same step.
void Phases(ScriptFrame& frame, ZMObjectBase* self, const Ends& e, bool high, const CValue& dist, CValue draw) {
    // These read the live variables on each call. A cached phase would break the fall-through to
    // lower blocks, and a cached x would miss movement made earlier in the step.
    auto phase = [&](double p) { return ReadVar(self, v_phase) == CValue(p); };
    auto set = [&](double p) { Var(self, v_phase) = p; };
    auto x = [&]() { return ReadBuiltin(self, b_x); };
    // At exactly 80 both are false, so phases 2 and 4 then choose the drive out of view.
    const bool near = dist < CValue(80);
    const bool far = dist > CValue(80);
    if (phase(10)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() < e.right + CValue(kBeyond)) Builtin(self, b_x) += 2;
        else set(draw > CValue(80) && !high ? 2 : 7);
    }
    // Coming in runs at 1 pixel per step, half the speed of the other drives. If the player is
    // already near, the phase 3 block moves on again within this step.
    if (phase(9)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() < e.left) {
            Builtin(self, b_x) += 1;
        } else {
            AdvanceMode(self);
            set(3);
        }
    }
    if (phase(8)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() > e.right) {
            Builtin(self, b_x) -= 1;
        } else {
            AdvanceMode(self);
            set(1);
        }
    }
    if (phase(7)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() > e.left - CValue(kBeyond)) Builtin(self, b_x) -= 2;
        else set(high && ReadVar(self, v_phase_last) != CValue(4) && draw <= CValue(80) ? 6 : 9);
    }
    // Having come from phase 7 it cannot go back there, which ends the upside-down passes: the
    // longest run is 5, 6, 7, 6, 8.
    if (phase(6)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() < e.right + CValue(kBeyond)) Builtin(self, b_x) += 2;
        else set(high && ReadVar(self, v_phase_last) != CValue(7) && draw <= CValue(80) ? 7 : 8);
    }
    if (phase(5)) {
        Var(self, v_waypoint_dir) = 1;
        if (x() > e.left - CValue(kBeyond)) {
            Builtin(self, b_x) -= 2;
        } else {
            // Replaces the draw made at the start of the step, in this function's own copy only.
            // Phase 4 would start at once, phase 6 in the next step.
            draw = frame.call(fn_irandom, 100);
            set(draw > CValue(80) && !high ? 4 : 6);
        }
    }
    if (phase(4)) {
        Var(self, v_waypoint_dir) = 0;
        if (x() < e.right) {
            Builtin(self, b_x) += 2;
        } else {
            set(far && !high ? 1 : 10);
            // Must be set here, not left to Bookkeeping: the phase 1 block still runs in this step
            // and would leave at once if the long drive had used the countdown up.
            Var(self, v_waypoint_cd) = kAimTime;
        }
    }
    if (phase(3)) {
        Var(self, v_waypoint_dir) = 0;
        if (near || ReadVar(self, v_waypoint_cd) == CValue(0)) {
            set(!high ? 4 : 5);
            Var(self, v_waypoint_cd) = kAimTime;
        }
    }
    if (phase(2)) {
        Var(self, v_waypoint_dir) = 0;
        if (x() > e.left) {
            Builtin(self, b_x) -= 2;
        } else {
            AdvanceMode(self);
            set(far && !high ? 3 : 5);
            Var(self, v_waypoint_cd) = kAimTime;
        }
    }
    if (phase(1)) {
        Var(self, v_waypoint_dir) = 0;
        if (near || ReadVar(self, v_waypoint_cd) == CValue(0)) {
            set(!high ? 2 : 10);
            Var(self, v_waypoint_cd) = kAimTime;
        }
    }
    // Only the height gap counts, since the point uses the tank's own x. No block sets phase 0
    // again, so this wait happens once.
    if (phase(0)) {
        Var(self, v_waypoint_dir) = 1;
        if (frame.call(fn_distance_to_point, x(), Global(gv_playery).get()) < CValue(64)) {
            Var(self, v_mode) = 2;
            set(1);
        }
    }
}

void Drive(ScriptFrame& frame, ZMObjectBase* self, bool high, const CValue& dist) {
    frame.line(40);
    ZMObjectBase* leftMarker = BossFirst(obj::o_anker_dirleft);
    ZMObjectBase* rightMarker = BossFirst(obj::o_anker_dirright);
    if (leftMarker == nullptr || rightMarker == nullptr) return;
    const Ends ends{ReadBuiltin(leftMarker, b_x), ReadBuiltin(rightMarker, b_x)};
    const CValue draw = frame.call(fn_irandom, 100);
    frame.line(42);
    // Line and orientation follow the phase at the start of the step; a phase chosen in Phases
    // below gets its own in the next step.
    if (ReadVar(self, v_phase) == CValue(7) || ReadVar(self, v_phase) == CValue(6)) {
        Builtin(self, b_y) = ReadBuiltin(rightMarker, b_y);
        Builtin(self, b_image_yscale) = -1;
    } else {
        Builtin(self, b_y) = ReadBuiltin(leftMarker, b_y);
        Builtin(self, b_image_yscale) = 1;
    }
    frame.line(50);
    Phases(frame, self, ends, high, dist, draw);
}

// Compares only the phase at the end of the step with the recorded one. If 9 passes through 3 to 4
// in one step, it records 4 with 9 as the last phase, and 3 leaves no trace.
void Bookkeeping(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(120);
    const CValue phase = ReadVar(self, v_phase);
    const CValue before = ReadVar(self, v_phase_set);
    if (before != phase) {
        Var(self, v_waypoint_cd) = kAimTime;
        const double p = phase.real();
        // The range test comes before the cast and also sends NaN to 0. Adding 0.5 rounds to the
        // nearest entry: 7 becomes 7.5 and then 7.
        const size_t index = p >= 0 && p <= 10 ? static_cast<size_t>(p + 0.5) : 0;
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg,
                       CValue("BOSSLOG ") + frame.call(fn_string, before) + CValue(kPhaseText[index]));
        Var(self, v_phase_last) = before;
        Var(self, v_phase_set) = phase;
    } else if (ReadVar(self, v_waypoint_cd) > CValue(0)) {
        Var(self, v_waypoint_cd) -= 1;
    }
}

// Without a player the whole step is skipped, countdown included. Otherwise facing and parts come
// first, then either the freeze or the drive, and Bookkeeping last so that it sees the final
// phase.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_tank, self, other, argc, args);
    ZMObjectBase* const tank = self;
    frame.line(1);
    if (Global(gv_player_exists).get() != CValue(1)) return frame.ret();
    frame.line(3);
    Face(tank);
    frame.line(15);
    Parts(tank);
    frame.line(30);
    // Since y grows downwards, this means the player is above the line at 664.
    const bool high = Global(gv_playery).get() < CValue(664);
    const CValue dist = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    frame.line(33);
    if (ReadVar(tank, v_freezed) != CValue(0)) {
        Var(tank, v_hit) = 1;
        // Fifty frozen steps cost 1 hit point. Bookkeeping still runs, so the countdown goes on
        // although the tank stands.
        Var(tank, v_hp) -= 0.02;
    } else {
        Drive(frame, tank, high, dist);
    }
    Bookkeeping(frame, tank);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_tank, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_tank) = Method_New(&Script);
    return frame.ret();
}

// These objects exist for their constructors, which receive the name and the function during
// static initialisation.
GameScript g_script("scr_enemy_move_tank", &Script);
GameGlobalScript g_file("scr_enemy_move_tank", 10, &FileInit);

}  // namespace
