// o_stage_lasertrail: a fading laser segment that mines and their shots leave
// behind; it plays its sprite once (held while the game is stopped) and
// removes itself at the end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lasertrail_Create_0, self, other);
    frame.line(1);
    Var(self, v_ispd) = 0.5;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lasertrail_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : Var(self, v_ispd).get();
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lasertrail_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_stage_lasertrail", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_lasertrail", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_stage_lasertrail", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
