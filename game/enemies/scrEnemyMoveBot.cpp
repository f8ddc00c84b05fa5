// scrEnemyMoveBot: the bot boss stays immune while more than two spawners
// stand. It waits for the player, visits the spawner furthest away once,
// drops its two arms twice, returns home firing attack objects, and walks the
// spider's way to the wrecks of destroyed enemies to repair them.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Runs the bot boss as a state machine on v_iPhase, with at most one phase handler per call of
// Script. The phases go from 0 to 4 in order and then from 4 back to 1. v_iPhaseCd is the one
// countdown they share: a wait is often loaded in one phase and spent in the next, so its value
// matters across a phase change. v_focusUnit is cleared after the first visit, which makes later
// passes through phase 1 drop straight into phase 2.
constexpr double kNoOne = -4;
constexpr double kShieldSpawners = 2;  // immune with more spawners than this
constexpr double kWakeDistance = 128;
constexpr double kVisitSteps = 160;
constexpr double kArmOffset = 18;
constexpr double kArmDepth = 590;
constexpr double kVolleys = 2;
constexpr double kHomeWait = 80;
constexpr double kWalkCooldown = 100;
constexpr double kWalkLeft = 350;
constexpr double kWalkRight = 820;
constexpr double kWalkSpawners = 4;  // walks with fewer spawners than this

void Stop(ZMObjectBase* self) {
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_vspeed) = 0;
}

// Moves at speed 2 until within 3 pixels of the spawner, then stands still while v_iPhaseCd runs
// out. If the spawner is gone, or v_focusUnit is kNoOne, the rest of the trip and the wait are
// skipped.
void VisitSpawner(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue focus = Var(self, v_focusUnit).get();
    if (frame.call(fn_scrInstanceExists, focus).truth() && focus != CValue(kNoOne)) {
        CValue gx, gy;
        for (ZMObjectBase* unit : frame.with(focus)) {
            gx = Builtin(unit, b_x).get();
            gy = Builtin(unit, b_y).get();
        }
        if (frame.call(fn_distance_to_point, gx, gy) > CValue(3)) {
            frame.call(fn_move_towards_point, gx, gy, 2);
            return;
        }
        Stop(self);
        if (Var(self, v_iPhaseCd).get() > CValue(0)) {
            Var(self, v_iPhaseCd) -= 1;
            return;
        }
    }
    Var(self, v_focusUnit) = kNoOne;
    Var(self, v_goFire) = 0;
    Var(self, v_iPhase) = 2;
}

void Arm(ScriptFrame& frame, ZMObjectBase* self, double side) {
    const CValue arm = frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + CValue(side),
                                  Builtin(self, b_y).get(), kArmDepth, obj::objBossBotArm);
    // The sign tells the arms apart: -18 for the left one, 18 for the right.
    for (ZMObjectBase* a : frame.with(arm)) Var(a, v_armSide) = side;
}

void Arms(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    const bool armsOut = frame.call(fn_scrInstanceExists, obj::objBossBotArm).truth();
    // A new pair needs the old one gone and v_armsSet at 1. v_goFire counts the pairs, 0 to 1 and
    // then 1 to 2; once the second pair is gone, the branch below sees 2 > 1 and moves on to phase
    // 3.
    if (!armsOut && Var(self, v_armsSet).get() == CValue(1) && Var(self, v_goFire).get() < CValue(kVolleys)) {
        Arm(frame, self, -kArmOffset);
        Arm(frame, self, kArmOffset);
        Var(self, v_armsSet) = 0;
        Var(self, v_armsY) = -32;
        Var(self, v_goFire) += 1;
    } else if (!armsOut && Var(self, v_goFire).get() > CValue(kVolleys - 1)) {
        Var(self, v_focusUnit) = kNoOne;
        Var(self, v_iPhaseCd) = kVisitSteps;
        Var(self, v_iPhase) = 3;
        Var(self, v_goFire) = 0;
        frame.call(fn_scr_debug_message, "SET BOSS PHASE 3!");
    }
    if (px > Builtin(self, b_x).get()) Builtin(self, b_x) += 1;
    // Reads x again after the line above, so a gap of less than a pixel cancels out: x 10 with px
    // 10.5 goes to 11 and back to 10.
    if (px < Builtin(self, b_x).get()) Builtin(self, b_x) -= 1;
    if (Builtin(self, b_y).get() > Var(self, v_yy).get()) Builtin(self, b_y) -= 1;
}

// Waits out v_iPhaseCd, flies home at speed 1, then fires. With the player level or above, it
// loads another wait of 80 and stays in this phase; a player below sends it on to phase 4.
void Home(ScriptFrame& frame, ZMObjectBase* self, const CValue& py) {
    if (Var(self, v_iPhaseCd).get() > CValue(0)) {
        Var(self, v_iPhaseCd) -= 1;
        return;
    }
    const CValue xx = Var(self, v_xx).get();
    const CValue yy = Var(self, v_yy).get();
    if (frame.call(fn_distance_to_point, xx, yy) > CValue(2)) {
        frame.call(fn_move_towards_point, xx, yy, 1);
        return;
    }
    const bool below = py > Builtin(self, b_y).get();
    // y grows downwards; the cap on live attack objects is 3 with the player below and 2
    // otherwise.
    if (frame.call(fn_instance_number, obj::side_attack) < CValue(2 + (below ? 1 : 0)))
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 200, obj::side_attack);
    if (!below) {
        Var(self, v_iPhaseCd) = kHomeWait;
    } else {
        Stop(self);
        Var(self, v_iPhase) = 4;
        frame.call(fn_scr_debug_message, "SET BOSS PHASE 4!");
    }
}

void Walk(ScriptFrame& frame, ZMObjectBase* self, const CValue& spawners) {
    const CValue x = Builtin(self, b_x).get();
    if (spawners < CValue(kWalkSpawners) && x > CValue(kWalkLeft) && x < CValue(kWalkRight)) {
        frame.call(fn_scr_enemy_spider_step);
        // Reloaded on each walking step, so the full 100 is counted down after the walk ends
        // before phase 1 begins.
        Var(self, v_iPhaseCd) = kWalkCooldown;
    } else if (Var(self, v_iPhaseCd).get() > CValue(0)) {
        Var(self, v_iPhaseCd) -= 1;
    } else {
        Var(self, v_iPhase) = 1;
        frame.call(fn_scr_debug_message,
                   CValue("SET BOSS PHASE 1! SPAWNS: ") + frame.call(fn_string, spawners) + CValue(" < 4"));
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveBot, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue spawners = frame.call(fn_instance_number, obj::bot_arena_spawner);
    // Three spawners give 0 and two give 1, so at three the bot may already walk yet is still
    // immune.
    Var(self, v_takeDamage) = spawners > CValue(kShieldSpawners) ? 0 : 1;
    frame.line(4);
    // Read once, so a phase set by a handler takes effect on the next call.
    const CValue phase = Var(self, v_iPhase).get();
    if (phase == CValue(0)) {
        // The bot's own y is passed, so the player's height does not count for waking it.
        if (frame.call(fn_distance_to_point, px, Builtin(self, b_y).get()) < CValue(kWakeDistance)) {
            Var(self, v_focusUnit) =
                frame.call(fn_instance_furthest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::bot_arena_spawner);
            Var(self, v_iPhase) = 1;
            Var(self, v_iPhaseCd) = kVisitSteps;
        }
    } else if (phase == CValue(1)) {
        VisitSpawner(frame, self);
    } else if (phase == CValue(2)) {
        Arms(frame, self, px);
    } else if (phase == CValue(3)) {
        Home(frame, self, py);
    } else if (phase == CValue(4)) {
        Walk(frame, self, spawners);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveBot, self, other, argc, args);
    frame.line(1);
    // Stores Script as a method value, so it can also be reached through this global.
    Global(gv_scrEnemyMoveBot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBot", &Script);
GameGlobalScript g_file("scrEnemyMoveBot", 10, &FileInit);

}  // namespace
