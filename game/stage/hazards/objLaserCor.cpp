// objLaserCor: a beam that stretches slowly to eight times its height, stands
// for 120 steps and removes itself; the engine draws it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

constexpr int kFullScale = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserCor_Create_0, self, other);
    frame.line(1);
    Var(self, v_time) = 120;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserCor_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_image_yscale).get() < CValue(kFullScale))
        Builtin(self, b_image_yscale) += 0.1;
    else if (Var(self, v_time).get() > CValue(0))
        Var(self, v_time) -= 1;
    else
        frame.call(fn_instance_destroy);
}

GameEvent g_create("objLaserCor", EVENT_CREATE, 0, &Create);
GameEvent g_step("objLaserCor", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
