// o_deko_swampboss: a swamp boss ornament animating while the game runs.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Starts frozen and lets Step choose the speed afresh from gv_stop, so a stop takes hold, and
// ends, at the next Step without a saved speed.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_swampboss_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_swampboss_Step_0, self, other);
    frame.line(1);
    // Any value of gv_stop other than 0 counts as a stop, not just 1.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.2 : 0;
}

GameEvent g_create("o_deko_swampboss", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_swampboss", EVENT_STEP, 0, &Step);

}  // namespace
