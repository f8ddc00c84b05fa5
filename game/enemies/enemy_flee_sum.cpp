// The fleeing runner, beaten once for its stage flag and gone on every later
// visit, and the sum, which waits for the player, drifts across the screen
// toward the side the player was on and bursts on contact.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/enemy_removal.h"
#include "game/enemies/folder_names.h"

namespace {

// The sum notices the player this close, flies at this speed, homes in
// height within this distance and leaves this far past the view edge.
constexpr double kSumSight = 320;
constexpr double kSumSpeed = 2;
constexpr double kSumHoming = 64;
constexpr double kSumLeave = 32;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySum_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySum_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyFlee_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// --- flee ---------------------------------------------------------------------------

// The runner's stage flag; unlock entry 0 is no flag at all.
bool HasFlag(ZMObjectBase* self) { return Var(self, v_unlockid).get() != CValue(0); }
CValue Flag(ZMObjectBase* self) {
    return EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), Var(self, v_unlockid).get());
}

// A runner beaten on an earlier visit leaves without its coins; true when it left.
bool LeaveIfBeaten(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(HasFlag(self) && Flag(self) > CValue(0))) return false;
    frame.call(fn_scr_debug_message, "FLEE UNLOCK KILL!");
    Var(self, v_dropcoin) = 0;
    frame.call(fn_instance_destroy);
    return true;
}

void FleeCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyFlee_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_fleeChecked) = 0;
    LeaveIfBeaten(frame, self);
}

// The room's code gives the runner its id after Create, so the first step
// asks again, with that id.
void FleeStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyFlee_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_fleeChecked).get() == CValue(0)) {
        Var(self, v_fleeChecked) = 1;
        if (LeaveIfBeaten(frame, self)) return;
    }
    frame.line(5);
    frame.call(fn_scr_enemy_step);
}

void FleeDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyFlee_Destroy_0, self, other);
    frame.line(1);
    if (HasFlag(self) && Flag(self) == CValue(0) && Var(self, v_hp).get() < CValue(1) &&
        Var(self, v_dropcoin).get() != CValue(0))
        EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), Var(self, v_unlockid).get(), 1);
    frame.line(2);
    frame.call(fn_scr_debug_message, CValue("FLEE DESTROY: HP: ") + frame.call(fn_string, Var(self, v_hp).get()) +
                                         CValue(" UNLOCK: ") + frame.call(fn_string, HasFlag(self) ? Flag(self) : CValue(0)) +
                                         CValue(" DROPCOIN: ") + frame.call(fn_string, Var(self, v_dropcoin).get()) +
                                         CValue(" IDESTROY: ") + frame.call(fn_string, Var(self, v_iDestroy).get()));
}

// --- sum -------------------------------------------------------------------------------

void SumDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySum_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    const CValue speed = Global(gv_stop).get() + Global(gv_loading).get() > CValue(0) ? 0 : kSumSpeed;
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(3);
    if (Global(gv_player_exists).get() > CValue(0) &&
        frame.call(fn_distance_to_point, px, py) < CValue(kSumSight)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        if (Var(self, v_ppDir).get() == CValue(0)) {
            frame.line(4);
            Var(self, v_ppDir) = !(x > px) ? 1 : -1;
        } else {
            frame.line(6);
            // Past the view edge it flies toward, the sum has left: it goes
            // quietly, as nobody beat it.
            if (Var(self, v_ppDir).get() != CValue(1)) {
                if (x <= Global(gv_view_x).get() - CValue(kSumLeave)) {
                    EnemyRemoveQuietly(frame, self);
                    return;
                }
                Builtin(self, b_hspeed) = frame.call(fn_lerp, Builtin(self, b_hspeed).get(), -speed, 0.02);
            } else {
                if (x >= Global(gv_view_xw).get() + CValue(kSumLeave)) {
                    EnemyRemoveQuietly(frame, self);
                    return;
                }
                Builtin(self, b_hspeed) = frame.call(fn_lerp, Builtin(self, b_hspeed).get(), speed, 0.02);
            }
            frame.line(14);
            if (frame.call(fn_distance_to_point, px, py - CValue(16)) < CValue(kSumHoming) &&
                frame.call(fn_distance_to_point, x, py - CValue(16)) > CValue(16)) {
                if (py > y) Builtin(self, b_vspeed) = 0.1;
                if (py < y) Builtin(self, b_vspeed) = -0.1;
            }
            // It bursts once: after the hit it waits for the enemy step to
            // remove it, also through a pause.
            frame.line(19);
            if (Var(self, v_iDestroy).get() == CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
                Var(self, v_iDestroy) = 1;
                frame.call(fn_scr_hpup, -5);
                frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_explosion);
            }
        }
    }
    frame.line(25);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_road)) Builtin(self, b_image_xscale) = Var(self, v_ppDir).get();
}

struct Registrar {
    Registrar() {
        GameEvent("objEnemyFlee", EVENT_CREATE, 0, &FleeCreate);
        GameEvent("objEnemyFlee", EVENT_DESTROY, 0, &FleeDestroy);
        GameEvent("objEnemyFlee", EVENT_STEP, EVENT_STEP_NORMAL, &FleeStep);
        GameEvent("objEnemyFlee", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        GameEvent("objEnemySum", EVENT_CREATE, 0, &Create);
        GameEvent("objEnemySum", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
        GameEvent("objEnemySum", EVENT_DRAW, EVENT_DRAW_NORMAL, &SumDraw);
    }
} g_registrar;

}  // namespace
