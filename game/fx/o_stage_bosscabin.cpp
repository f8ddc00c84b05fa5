// o_stage_bosscabin: an animated boss cabin that stands still during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Sets a running speed at creation, then has Step choose between that same speed and 0 from
// gv_stop on every step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bosscabin_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bosscabin_Step_0, self, other);
    frame.line(1);
    // The 0.1 here has to match the one in Create, or the cabin changes speed at its first step.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.1 : 0;
}

GameEvent g_create("o_stage_bosscabin", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_bosscabin", EVENT_STEP, 0, &Step);

}  // namespace
