// objBlack: a black cover placed in stage rooms. Once the stage's unlock
// flag with its number is set it fades over 50 steps and then removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlack_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlack_Step_0, self, other);
    frame.line(1);
    const CValue flags = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
    if (flags[Var(self, v_unlockid).get().toInt()] > CValue(0)) {
        frame.line(2);
        if (Builtin(self, b_image_alpha).get() <= CValue(0)) {
            frame.line(3);
            frame.call(fn_instance_destroy);
        } else {
            frame.line(5);
            Builtin(self, b_image_alpha) -= 0.02;
        }
    }
}

GameEvent g_create("objBlack", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBlack", EVENT_STEP, 0, &Step);

}  // namespace
