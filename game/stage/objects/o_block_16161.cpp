// o_block_16161: the container crate with its line overlay; every 2 to 3
// seconds an icicle or the tank boss on it crushes it, and the explosive
// variant blasts at full size.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Spreads the crate's work over three events: a random alarm looks for crushing objects, the step
// event applies the explosive variant and runs the shared block script, and the draw event lays an
// animated line sprite over the block. The alarm does not destroy the crate itself but only sets
// v_iDestroy. The explosive flag is read at every step, so a creator can set it after Create has
// run, as o_block_16161_spawn does.
constexpr int kWhite = 16777215;

// room_speed is in steps per second, so at 60 the alarm is set to between 120 and 180 steps. The
// random spread keeps crates created together from all testing in the same step.
void SetCrushTimer(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue speed = Builtin(self, b_room_speed).get();
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, CValue(2) * speed, CValue(3) * speed);
}

// The existence test comes first and spares the collision test when the room holds no such object.
bool Crushed(ScriptFrame& frame, ZMObjectBase* self, int32_t object) {
    return frame.call(fn_instance_exists, object).truth() &&
           frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), object).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_Create_0, self, other);
    frame.line(1);
    // 0 means no overlay, so about one crate in four stays plain; 1 and 2 blink and 3 is steady.
    Var(self, v_blocklines) = frame.call(fn_choose, 0, 1, 2, 3);
    Var(self, v_blocklines_img) = 0;
    // Overlay frames per draw: 0.1 moves on one frame every ten draws.
    Var(self, v_blocklines_rnd) = frame.call(fn_choose, 0.1, 0.2, 0.3);
    frame.line(4);
    SetCrushTimer(frame, self);
    frame.line(5);
    frame.call(fn_scr_block_init);
}

// Contact is only sampled here: an object that touches the crate and leaves between two alarms has
// no effect.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_Alarm_0, self, other);
    frame.line(1);
    if (Crushed(frame, self, obj::o_block_zapfen)) Var(self, v_iDestroy) = 1;
    frame.line(2);
    if (Crushed(frame, self, obj::o_enemy_tboss)) Var(self, v_iDestroy) = 1;
    frame.line(3);
    SetCrushTimer(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_Step_0, self, other);
    frame.line(1);
    // Done before scr_block_step so that the script finds the variant's values in the same step.
    if (Var(self, v_isExplosive).get() > CValue(0)) {
        Var(self, v_sprite) = spr::spr_1219;
        Var(self, v_explode) = 3;
    }
    frame.line(5);
    frame.call(fn_scr_block_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_draw);
    frame.line(2);
    const CValue lines = Var(self, v_blocklines).get();
    if (!(lines > CValue(0))) return;
    // Holds a fraction that keeps growing and is floored when drawn: at 0.3 per draw, the fourth
    // draw reaches 1.2 and shows frame 1.
    Var(self, v_blocklines_img) += Var(self, v_blocklines_rnd).get();
    // The blink values are global, so crates of the same kind pulse together.
    const CValue alpha = lines == CValue(1)   ? Global(gv_blink).get()
                         : lines == CValue(2) ? Global(gv_blink2).get()
                                              : CValue(1);
    frame.line(5);
    frame.call(fn_draw_sprite_ext, spr::spr_206, frame.call(fn_floor, Var(self, v_blocklines_img).get()),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(),
               Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), kWhite, alpha);
}

GameEvent g_create("o_block_16161", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_block_16161", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_block_16161", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_block_16161", EVENT_DRAW, 0, &Draw);

}  // namespace
