// o_block_16162: a ramp piece; its placement becomes its frame, and the upper
// ramp frames draw a cap on their top edge while nothing covers them.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// The frame of the ramp sprite that caps a free top edge.
constexpr int kCapFrame = 4;

// Compares with the exact values 1 and 2, so a fractional index would match neither. Create stops
// the animation, which keeps the index from drifting off a whole frame.
bool UpperFrame(ZMObjectBase* self) {
    const CValue f = Builtin(self, b_image_index).get();
    return f == CValue(1) || f == CValue(2);
}

// Probes the position shifted by dx and dy without moving the block; a negative dy looks upwards.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, double dx, double dy, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + CValue(dx), Builtin(self, b_y).get() + CValue(dy),
                      object)
        .truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16162_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    // -1 stands for "not checked yet". Draw wants exactly 0, so no cap appears until Alarm0 has
    // run and found the top edge free.
    Var(self, v_topCol) = -1;
    Var(self, v_drawTop) = 1;
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    Builtin(self, b_image_speed) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16162_Alarm_0, self, other);
    frame.line(1);
    // A block that fails this test keeps its last v_topCol. In rm_stage_ionLaser that is the
    // initial -1, so no cap is drawn there.
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionLaser) && UpperFrame(self) &&
        frame.call(fn_scr_outofview) == CValue(0)) {
        frame.line(2);
        Var(self, v_topCol) = Meets(frame, self, 0, -1, obj::solid_ground) ? 1 : 0;
        if (Var(self, v_topCol).get() == CValue(0)) {
            // Nothing directly above still leaves the next ramp piece up the slope: frame 1 looks
            // to the right, frame 2 to the left. A frame 1 block at (100, 200) probes (116, 188).
            const double dx = Builtin(self, b_image_index).get() == CValue(1) ? 16 : -16;
            Var(self, v_topCol) = Meets(frame, self, dx, -12, obj::o_block_16162) ? 1 : 0;
        }
    }
    frame.line(9);
    // An alarm fires once, so it is set again outside the test; otherwise a block that was out of
    // view at one check would never be checked again.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16162_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
    frame.line(3);
    if (Var(self, v_drawTop).get() > CValue(0) && UpperFrame(self) && Var(self, v_topCol).get() == CValue(0))
        frame.call(fn_draw_sprite, spr::ramp_block, kCapFrame, Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

GameEvent g_create("o_block_16162", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_block_16162", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_block_16162", EVENT_DRAW, 0, &Draw);

}  // namespace
