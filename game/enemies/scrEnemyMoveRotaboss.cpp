// scrEnemyMoveRotaboss: the rotating boss floats back to the view's left
// edge and sweeps right; after a sweep it either hovers at the left edge
// firing aimed shots for 291 steps or hunts the player sideways firing, and
// over the drop strip (128 < x < 520) it drops onto the landing object, sits
// there flashing for 141 steps and rises back to its home height. While a
// dialogue is on screen it only crosses the view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

// Margin kept from both sides of the view: the boss turns at gv_view_x + 32 on the left and
// gv_view_xw - 32 on the right.
constexpr double kEdge = 32;
// Room coordinate that also ends the sweep, whichever limit comes first: with gv_view_xw at 640
// the boss stops at 554, with 500 it stops at 468.
constexpr double kRightLimit = 554;

// Each state change in Moves goes through here. The new value is acted on at the next step,
// because Moves runs a single branch per call.
void SetMove(ScriptFrame& frame, ZMObjectBase* self, const CValue& move) {
    Var(self, v_move) = move;
    frame.call(fn_show_debug_message, CValue("MOVE ") + frame.call(fn_string, move));
}

// One aimed shot while fewer than 3 are in flight.
void Fire(ScriptFrame& frame, ZMObjectBase* self, const CValue& shots) {
    // The count was taken before this step's shot, so 2 in flight still allows a third and 3
    // blocks firing until one is gone.
    if (!(shots < CValue(3))) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue shot = frame.call(fn_scr_create_depth, x, y + frame.call(fn_choose, -24, -12, 0, 12, 24), -400,
                                   obj::boss_aimed_shot);
    // The aim runs from the boss's own position, not from the shifted spawn point, so a shot
    // created 24 px lower flies parallel to the line towards the player. Without an instance there
    // is nothing to set up.
    if (ZMObjectBase* s = BossInstance(shot)) {
        Builtin(s, b_direction) = frame.call(fn_point_direction, x, y, Global(gv_playerx).get(),
                                             Global(gv_playery).get() - CValue(8));
        Builtin(s, b_speed) = 3;
    }
}

// State machine run once per step. The full round is 0, 1, 2, 3, 4, 5, 6 and back to 0; state 1
// may skip straight to 4, or return to 0 during a dialogue. A value outside 0 to 6 changes
// nothing.
void Moves(ScriptFrame& frame, ZMObjectBase* self, const CValue& move, const CValue& shots) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue viewLeft = Global(gv_view_x).get() + CValue(kEdge);
    if (move == CValue(0)) {
        frame.line(5);
        // The view edge is read afresh each step, so the target moves along when the view scrolls.
        if (x <= viewLeft) {
            Builtin(self, b_hspeed) = 0;
            SetMove(frame, self, 1);
        } else {
            Builtin(self, b_hspeed) = -1;
        }
    } else if (move == CValue(1)) {
        frame.line(12);
        if (x < Global(gv_view_xw).get() - CValue(kEdge) && x < CValue(kRightLimit)) {
            Builtin(self, b_hspeed) = 1;
        } else {
            Builtin(self, b_hspeed) = 0;
            if (Global(gv_dialog).get() != CValue(""))
                SetMove(frame, self, 0);
            else
                SetMove(frame, self, frame.call(fn_choose, 2, 4));
        }
    } else if (move == CValue(2)) {
        frame.line(22);
        if (x <= viewLeft) {
            Builtin(self, b_hspeed) = 0;
            SetMove(frame, self, 3);
            // Counts 290 down to 1 over 290 steps; step 291 finds 0 and leaves state 3.
            Var(self, v_iPhaseCd) = 290;
        } else {
            Builtin(self, b_hspeed) = -1;
        }
    } else if (move == CValue(3)) {
        frame.line(30);
        // Fires before the countdown is tested, so the last hover step can still shoot.
        Fire(frame, self, shots);
        if (ReadVar(self, v_iPhaseCd) > CValue(0)) {
            Var(self, v_iPhaseCd) -= 1;
        } else {
            Builtin(self, b_hspeed) = 0;
            SetMove(frame, self, 4);
        }
    } else if (move == CValue(4)) {
        frame.line(38);
        Fire(frame, self, shots);
        const CValue px = Global(gv_playerx).get();
        const CValue y = ReadBuiltin(self, b_y);
        // Aiming at the boss's own height keeps the chase purely horizontal, at 2 px per step.
        frame.call(fn_move_towards_point, px, y, 2);
        // Both strip limits are exclusive. Outside the strip the boss keeps hunting and firing, as
        // this state has no timeout.
        if (frame.call(fn_distance_to_point, px, y) < CValue(36) && x > CValue(128) && x < CValue(520)) {
            // Used up only while the boss touches the rail, so the time spent falling does not
            // shorten the rest.
            Var(self, v_iPhaseCd) = 140;
            SetMove(frame, self, 5);
        }
    } else if (move == CValue(5)) {
        frame.line(46);
        if (frame.call(fn_place_meeting, x, ReadBuiltin(self, b_y), obj::enemy_rail).truth()) {
            Var(self, v_hit) = 1;
            // Keeps at most three of these explosions alive, each placed up to 64 px away on both
            // axes.
            if (frame.call(fn_instance_number, obj::o_fx_explosion_dmg_quiet) < CValue(3))
                frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -64, 64),
                           ReadBuiltin(self, b_y) + frame.call(fn_irandom_range, -64, 64), -400,
                           obj::o_fx_explosion_dmg_quiet);
            Builtin(self, b_gravity) = 0;
            Builtin(self, b_vspeed) = 0;
            Builtin(self, b_hspeed) = 0;
            if (ReadVar(self, v_iPhaseCd) > CValue(0))
                Var(self, v_iPhaseCd) -= 1;
            else
                SetMove(frame, self, 6);
        } else {
            Builtin(self, b_vspeed) = 2;
            // Clears the sideways speed left over from the hunt, so the fall is vertical.
            Builtin(self, b_hspeed) = 0;
        }
    } else if (move == CValue(6)) {
        frame.line(60);
        // y grows downwards, so this is true at or above the home height. v_yyy must hold that
        // height before the first rise.
        if (ReadBuiltin(self, b_y) <= ReadVar(self, v_yyy)) {
            Builtin(self, b_gravity) = 0;
            Builtin(self, b_vspeed) = 0;
            SetMove(frame, self, 0);
        } else {
            Builtin(self, b_vspeed) = -1;
        }
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveRotaboss, self, other, argc, args);
    ZMObjectBase* const boss = self;
    frame.line(1);
    // Counted once, ahead of the state code, so states 3 and 4 work with the number from before
    // their own shot.
    const CValue shots = frame.call(fn_instance_number, obj::boss_aimed_shot);
    Moves(frame, boss, ReadVar(boss, v_move), shots);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_ease, self, other, argc, args);
    frame.line(1);
    // The global holds a method for the same function that g_script registers by name, so both
    // lead to one implementation.
    Global(gv_scrEnemyMoveRotaboss) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveRotaboss", &Script);
GameGlobalScript g_file("scr_enemy_move_ease", 10, &FileInit);

}  // namespace
