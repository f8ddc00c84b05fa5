// objAttackPillar2: the hazard pillar. As an attack (no unlock number) it
// waits, rises 80-96 px with an easing motion, sinks back and ends or starts
// over; as a gate it stands while its stage flag is clear and sinks 128 px
// away once it is set. A touching player burns, and an attack pillar lifts
// the player 2 px a step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_choose("choose");
GameFunction fn_irandom_range("irandom_range");
GameFunction fn_scr_sfx("scr_sfx");
GameFunction fn_point_distance("point_distance");
GameFunction fn_scrLerpWox("scrLerpWox");
GameFunction fn_place_meeting("place_meeting");
GameFunction fn_scrDot("scrDot");
GameFunction fn_instance_destroy("instance_destroy");
GameFunction fn_draw_sprite_ext("draw_sprite_ext");
GameFunction fn_draw_self("draw_self");
GameFunction fn_scr_debug_message("scr_debug_message");
GameVariable v_stop("stop");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");
GameVariable v_screenshake("screenshake");
GameVariable v_stage_id("stage_id");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_yy("yy");
GameVariable v_yTar("yTar");
GameVariable v_iState("iState");
GameVariable v_iWaitInit("iWaitInit");
GameVariable v_iWait("iWait");
GameVariable v_unlockid("unlockid");
GameVariable v_iRepeat("iRepeat");
GameVariable v_sizeDec("sizeDec");
GameVariable v_aRot("aRot");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_room("room");

CValue V(ZMObjectBase* self, const NameSlot& slot) { return Var(self, slot).get(); }
CValue B(ZMObjectBase* self, const BuiltinName& name) { return Builtin(self, name).get(); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objAttackPillar2_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    Var(self, v_yy) = B(self, b_y);
    Var(self, v_yTar) = B(self, b_y) - frame.call(fn_irandom_range, 80, 96);
    Var(self, v_iState) = 0;
    Var(self, v_iWaitInit) = 16;
    Var(self, v_iWait) = V(self, v_iWaitInit);
    Var(self, v_unlockid) = 0;
    Var(self, v_sizeDec) = 2;
    Var(self, v_aRot) = 0;
    Var(self, v_iRepeat) = 0;
}

// The stage flag that opens the gate (0 when the tables hold none).
CValue GateFlag(ZMObjectBase* self) {
    const CValue table = Global(v_stage_unlock).get();
    const int32_t stage = Global(v_stage_id).get().toInt();
    const int32_t id = V(self, v_unlockid).toInt();
    if (!table.isArray() || stage < 0 || stage >= table.length()) return 0;
    const CValue row = table[stage];
    if (!row.isArray() || id < 0 || id >= row.length()) return 0;
    return row[id];
}

void Gate(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = Global(v_stop).get() != CValue(0) ? 0 : 1;
    if (!(GateFlag(self) > CValue(0))) {
        if (B(self, b_y) > V(self, v_yy)) {
            Builtin(self, b_y) -= 1;
            Global(v_screenshake) = 1;
        }
    } else if (B(self, b_y) >= V(self, v_yy) + CValue(128)) {
        frame.call(fn_instance_destroy);
    } else {
        Builtin(self, b_y) += 1;
        Global(v_screenshake) = 1;
    }
}

void RunState(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue state = V(self, v_iState);
    if (state == CValue(0)) {
        if (V(self, v_iWait) > CValue(0)) {
            Var(self, v_iWait) -= 1;
        } else if (B(self, b_y) <= V(self, v_yTar)) {
            frame.call(fn_scr_sfx, 69);
            if (V(self, v_iRepeat) > CValue(0)) Var(self, v_iWait) = V(self, v_iWaitInit);
            Var(self, v_iState) = 1;
        } else {
            Builtin(self, b_y) = frame.call(fn_scrLerpWox, B(self, b_y), V(self, v_yTar), 0.02, 1);
            frame.call(fn_scr_sfx, 136);
        }
    } else if (state == CValue(1)) {
        if (V(self, v_iWait) > CValue(0))
            Var(self, v_iWait) -= 1;
        else
            Var(self, v_iState) = 2;
    } else if (state == CValue(2)) {
        if (B(self, b_y) < V(self, v_yy))
            Builtin(self, b_y) = frame.call(fn_scrLerpWox, B(self, b_y), V(self, v_yy), 0.02, 1);
        else
            Var(self, v_iState) = 3;
    } else if (state == CValue(3)) {
        if (V(self, v_iRepeat) != CValue(0)) {
            Var(self, v_iWait) = V(self, v_iWaitInit);
            Var(self, v_iState) = 0;
        } else {
            frame.call(fn_instance_destroy);
        }
    }
}

void Attack(ScriptFrame& frame, ZMObjectBase* self) {
    if (Global(v_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(20);
    frame.call(fn_scr_sfx, 178);
    frame.line(21);
    const CValue state = V(self, v_iState);
    if (V(self, v_iWait) == CValue(0) && (state == CValue(2) || state == CValue(0)) &&
        frame.call(fn_point_distance, B(self, b_x), B(self, b_y) - CValue(120), Global(v_playerx).get(),
                   Global(v_playery).get()) < CValue(72))
        Global(v_screenshake) = 2;
    frame.line(24);
    Builtin(self, b_image_speed) = 1;
    RunState(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objAttackPillar2_Step_0", self, other);
    frame.line(1);
    if (V(self, v_iRepeat) > CValue(0)) Var(self, v_iWaitInit) = 60;
    frame.line(3);
    const bool gate = V(self, v_unlockid) != CValue(0);
    if (gate) {
        Gate(frame, self);
    } else {
        Attack(frame, self);
    }
    frame.line(40);
    if (frame.call(fn_place_meeting, B(self, b_x), B(self, b_y), obj::o_player).truth()) {
        frame.call(fn_scrDot, 0.1, 1);
        if (!gate)
            for (ZMObjectBase* p : frame.with(obj::o_player)) Builtin(p, b_y) -= 2;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objAttackPillar2_Draw_0", self, other);
    frame.line(1);
    if (V(self, v_sizeDec) > CValue(1)) Var(self, v_sizeDec) -= 0.05;
    frame.line(2);
    Var(self, v_aRot) += 1;
    frame.line(3);
    if (B(self, b_room) == CValue(rm::rm_stage_ionPurple)) {
        const CValue size = V(self, v_sizeDec);
        frame.call(fn_draw_sprite_ext, spr::spr_585, -1, B(self, b_x), 672, size, size, V(self, v_aRot), 16777215,
                   CValue(2) - size);
    }
    frame.line(4);
    frame.call(fn_draw_self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objAttackPillar2_Destroy_0", self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "PILLAR 2 DESTROYED");
}

GameEvent g_create("objAttackPillar2", EVENT_CREATE, 0, &Create);
GameEvent g_step("objAttackPillar2", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objAttackPillar2", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objAttackPillar2", EVENT_DESTROY, 0, &Destroy);

}  // namespace
