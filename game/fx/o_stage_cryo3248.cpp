// o_stage_cryo3248: a cryo pod whose opening runs only while the player
// holds a movement key; it goes once open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Step sets the speed to 0.2 while a movement input is held and to 0 otherwise, so the pod keeps
// its progress between key presses. Once the frame index passes 6, the pod is destroyed.
constexpr double kOpenSpeed = 0.2;
constexpr double kLastFrame = 6;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_cryo3248_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_cryo3248_Step_0, self, other);
    frame.line(1);
    double speed = 0;
    // Either a stop or a pause makes the sum non-zero and leaves the speed at 0.
    if (Global(gv_stop).get() + Global(gv_pause).get() == CValue(0)) {
        CValue held = Global(gv_move_left).get();
        held += Global(gv_move_right).get();
        held += Global(gv_move_up).get();
        held += Global(gv_move_jump).get();
        if (held > CValue(0)) speed = kOpenSpeed;
    }
    frame.line(2);
    Builtin(self, b_image_speed) = speed;
    frame.line(3);
    // The index wraps at the sprite's frame count, so the sprite needs more than 6 frames for this
    // test to succeed.
    if (Builtin(self, b_image_index).get() > CValue(kLastFrame)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_stage_cryo3248", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_cryo3248", EVENT_STEP, 0, &Step);

}  // namespace
