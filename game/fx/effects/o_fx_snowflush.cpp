// o_fx_snowflush: a puff of snow thrown out like a debris chip; it goes on
// solid ground or when its time is up.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/effects/debris_motion.h"
#include "game/fx/effects/folder_names.h"

namespace {

const debris::Kind kChip{4, -5, 5, false, false};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_snowflush_Create_0, self, other);
    debris::Create(frame, self, kChip);
    debris::InitTumble(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_snowflush_Step_0, self, other);
    debris::DestroyOutsideView(frame, self);
    debris::DestroyOnGroundOrTimeout(frame, self);
    debris::Tumble(frame, self, kChip);
}

GameEvent g_create("o_fx_snowflush", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_snowflush", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
