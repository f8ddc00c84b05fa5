// objAttackPillar2: the hazard pillar. As an attack (no unlock number) it
// waits, rises 80-96 px with an easing motion, sinks back and ends or starts
// over; as a gate it stands while its stage flag is clear and sinks 128 px
// away once it is set. A touching player burns, and an attack pillar lifts
// the player 2 px a step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Runs one pillar object in two modes, chosen afresh each step from v_unlockid: Gate moves it by a
// stage flag, while Attack handles the freeze and hands over to the state machine in RunState.
// Both modes measure from v_yy, the height at creation, and Step tests for the player after either
// has moved the pillar. Create zeroes v_unlockid and v_iRepeat, so a maker that wants a gate or a
// repeating pillar must set them after creation.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar2_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    Var(self, v_yy) = ReadBuiltin(self, b_y);
    Var(self, v_yTar) = ReadBuiltin(self, b_y) - frame.call(fn_irandom_range, 80, 96);
    Var(self, v_iState) = 0;
    Var(self, v_iWaitInit) = 16;
    Var(self, v_iWait) = ReadVar(self, v_iWaitInit);
    Var(self, v_unlockid) = 0;
    Var(self, v_sizeDec) = 2;
    Var(self, v_aRot) = 0;
    Var(self, v_iRepeat) = 0;
}

// The stage flag that opens the gate (0 when the tables hold none).
CValue GateFlag(ZMObjectBase* self) {
    const CValue table = Global(gv_stage_unlock).get();
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const int32_t id = ReadVar(self, v_unlockid).toInt();
    // Both indices are checked before use, so a missing table, a negative number or one past the
    // end reads as 0, which keeps the gate standing.
    if (!table.isArray() || stage < 0 || stage >= table.length()) return 0;
    const CValue row = table[stage];
    if (!row.isArray() || id < 0 || id >= row.length()) return 0;
    return row[id];
}

// Moves 1 px a step between v_yy and v_yy + 128. With v_yy at 400 and the flag set, a standing
// gate takes 128 steps to reach 528 and is destroyed on the step after.
void Gate(ScriptFrame& frame, ZMObjectBase* self) {
    // A freeze stops only the animation here; the movement below does not look at gv_stop.
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    if (!(GateFlag(self) > CValue(0))) {
        // Brings a partly sunk gate back up if its flag is cleared before it is gone.
        if (ReadBuiltin(self, b_y) > ReadVar(self, v_yy)) {
            Builtin(self, b_y) -= 1;
            Global(gv_screenshake) = 1;
        }
    } else if (ReadBuiltin(self, b_y) >= ReadVar(self, v_yy) + CValue(128)) {
        frame.call(fn_instance_destroy);
    } else {
        Builtin(self, b_y) += 1;
        Global(gv_screenshake) = 1;
    }
}

// States run 0 rise, 1 hold at the top, 2 sink, 3 end or restart. One branch runs per call, so a
// new state first acts on the next running step. v_iWait is shared by the delay before the rise
// and the hold at the top.
void RunState(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue state = ReadVar(self, v_iState);
    if (state == CValue(0)) {
        if (ReadVar(self, v_iWait) > CValue(0)) {
            Var(self, v_iWait) -= 1;
        } else if (ReadBuiltin(self, b_y) <= ReadVar(self, v_yTar)) {
            frame.call(fn_scr_sfx, 69);
            // Only a repeating pillar holds at the top. Otherwise v_iWait is still 0 from the
            // delay, and state 1 moves on at its first step.
            if (ReadVar(self, v_iRepeat) > CValue(0)) Var(self, v_iWait) = ReadVar(self, v_iWaitInit);
            Var(self, v_iState) = 1;
        } else {
            // Arrival is tested as y at or above v_yTar, so the easing must really reach the
            // target; if it only came close, the pillar would stay in state 0.
            Builtin(self, b_y) = frame.call(fn_scrLerpWox, ReadBuiltin(self, b_y), ReadVar(self, v_yTar), 0.02, 1);
            frame.call(fn_scr_sfx, 136);
        }
    } else if (state == CValue(1)) {
        if (ReadVar(self, v_iWait) > CValue(0))
            Var(self, v_iWait) -= 1;
        else
            Var(self, v_iState) = 2;
    } else if (state == CValue(2)) {
        if (ReadBuiltin(self, b_y) < ReadVar(self, v_yy))
            Builtin(self, b_y) = frame.call(fn_scrLerpWox, ReadBuiltin(self, b_y), ReadVar(self, v_yy), 0.02, 1);
        else
            Var(self, v_iState) = 3;
    } else if (state == CValue(3)) {
        if (ReadVar(self, v_iRepeat) != CValue(0)) {
            // The hold at the top ran v_iWait down to 0, so it is refilled here to give a pause at
            // the bottom before the next rise.
            Var(self, v_iWait) = ReadVar(self, v_iWaitInit);
            Var(self, v_iState) = 0;
        } else {
            frame.call(fn_instance_destroy);
        }
    }
}

void Attack(ScriptFrame& frame, ZMObjectBase* self) {
    // Returning before RunState keeps the wait and the height as they are during a freeze. The
    // contact test in Step still runs.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(20);
    frame.call(fn_scr_sfx, 178);
    frame.line(21);
    const CValue state = ReadVar(self, v_iState);
    // A wait of 0 in state 0 or 2 means the pillar is on the move. The distance is taken from 120
    // px above its origin: for a pillar at y 500 that is y 380, where a player 71 px to the side
    // sets off the shake and one 72 px away does not.
    if (ReadVar(self, v_iWait) == CValue(0) && (state == CValue(2) || state == CValue(0)) &&
        frame.call(fn_point_distance, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) - CValue(120), Global(gv_playerx).get(),
                   Global(gv_playery).get()) < CValue(72))
        Global(gv_screenshake) = 2;
    frame.line(24);
    Builtin(self, b_image_speed) = 1;
    RunState(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar2_Step_0, self, other);
    frame.line(1);
    // Checked each step because v_iRepeat is set after Create. v_iWait already holds 16 by then,
    // so the first delay stays 16 steps unless a maker changes it, and later waits take 60.
    if (ReadVar(self, v_iRepeat) > CValue(0)) Var(self, v_iWaitInit) = 60;
    frame.line(3);
    const bool gate = ReadVar(self, v_unlockid) != CValue(0);
    if (gate) {
        Gate(frame, self);
    } else {
        Attack(frame, self);
    }
    frame.line(40);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_player).truth()) {
        frame.call(fn_scrDot, 0.1, 1);
        if (!gate)
            for (ZMObjectBase* p : frame.with(obj::o_player)) Builtin(p, b_y) -= 2;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar2_Draw_0, self, other);
    frame.line(1);
    if (ReadVar(self, v_sizeDec) > CValue(1)) Var(self, v_sizeDec) -= 0.05;
    frame.line(2);
    Var(self, v_aRot) += 1;
    frame.line(3);
    if (ReadBuiltin(self, b_room) == CValue(rm::rm_stage_ionPurple)) {
        // The size falls from 2 to about 1 over some 20 draws while the alpha, 2 minus the size,
        // rises from 0 to 1: at size 1.5 it is half visible. The y is fixed, so the sprite stays
        // put while the pillar moves.
        const CValue size = ReadVar(self, v_sizeDec);
        frame.call(fn_draw_sprite_ext, spr::spr_585, -1, ReadBuiltin(self, b_x), 672, size, size, ReadVar(self, v_aRot), 16777215,
                   CValue(2) - size);
    }
    frame.line(4);
    frame.call(fn_draw_self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar2_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "PILLAR 2 DESTROYED");
}

GameEvent g_create("objAttackPillar2", EVENT_CREATE, 0, &Create);
GameEvent g_step("objAttackPillar2", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objAttackPillar2", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objAttackPillar2", EVENT_DESTROY, 0, &Destroy);

}  // namespace
