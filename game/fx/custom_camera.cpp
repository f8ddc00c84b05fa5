// custom_camera: a free-look camera of its own for view 1 that glides a
// tenth of the way towards the mouse each step, kept inside the room; a
// left click shows view 1 instead of view 0.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Keeps one camera handle and one smoothing factor in the instance and works on them from three
// events. Create makes the camera and ties it to view 1, and it has to run first because the end
// step reads the handle. The end step moves the camera whether or not view 1 is shown; only the
// mouse press switches the visible view.
constexpr int32_t kMouseLeftPressed = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_custom_camera_Create_0, self, other);
    frame.line(1);
    Var(self, v_cam_w) = 640;
    Var(self, v_cam_h) = 360;
    Var(self, v_cam_smooth) = 0.1;
    Var(self, v_camera) = frame.call(fn_camera_create_view, 0, 0, Var(self, v_cam_w).get(), Var(self, v_cam_h).get());
    frame.line(2);
    frame.call(fn_view_set_camera, 1, Var(self, v_camera).get());
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_custom_camera_Step_2, self, other);
    frame.line(1);
    // The current position is read back from the camera itself, so the glide needs no position
    // variables of its own.
    const CValue camera = Var(self, v_camera).get();
    CValue cx = frame.call(fn_camera_get_view_x, camera);
    CValue cy = frame.call(fn_camera_get_view_y, camera);
    const CValue cw = frame.call(fn_camera_get_view_width, camera);
    const CValue ch = frame.call(fn_camera_get_view_height, camera);
    frame.line(2);
    // Half the view is taken off so that the mouse ends up in the centre: mouse x 1000 with a
    // width of 640 gives a left edge of 680.
    CValue tx = Builtin(self, b_mouse_x).get() - cw / CValue(2);
    CValue ty = Builtin(self, b_mouse_y).get() - ch / CValue(2);
    frame.line(3);
    // In a room 1200 wide the largest left edge is 560, so 680 becomes 560. Limiting the target is
    // enough, as a glide between two positions inside the room stays inside.
    tx = frame.call(fn_clamp, tx, 0, Builtin(self, b_room_width).get() - cw);
    ty = frame.call(fn_clamp, ty, 0, Builtin(self, b_room_height).get() - ch);
    frame.line(4);
    // From 0 towards 560 the first step goes to 56 and the next to 106.4, so the steps shrink as
    // the target nears.
    cx = frame.call(fn_lerp, cx, tx, Var(self, v_cam_smooth).get());
    cy = frame.call(fn_lerp, cy, ty, Var(self, v_cam_smooth).get());
    frame.line(5);
    frame.call(fn_camera_set_view_pos, camera, cx, cy);
    frame.call(fn_camera_set_view_size, camera, cw, ch);
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_custom_camera_Mouse_4, self, other);
    frame.line(1);
    Builtin(self, b_view_visible, 0) = false;
    Builtin(self, b_view_visible, 1) = true;
}

GameEvent g_create("custom_camera", EVENT_CREATE, 0, &Create);
GameEvent g_endStep("custom_camera", EVENT_STEP, EVENT_STEP_END, &EndStep);
GameEvent g_leftPressed("custom_camera", EVENT_MOUSE, kMouseLeftPressed, &LeftPressed);

}  // namespace
