// o_stage_watergrat: a half-transparent water grate, a destroyable decoration;
// it stands still in the ion sink room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Makes the grate half transparent and leaves the rest to the shared deko calls, scr_deko_init
// once and scr_deko_step on each step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_watergrat_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0.5;
    frame.call(fn_scr_deko_init);
    frame.line(2);
    // Comes after scr_deko_init, so in this room the 0 holds whatever speed that call may have
    // set.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionSink)) Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_watergrat_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_step);
}

GameEvent g_create("o_stage_watergrat", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_watergrat", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
