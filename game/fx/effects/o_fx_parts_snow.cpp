// o_fx_parts_snow: a chip of a breaking snow block. It flies like the debris
// chip but heavier, never stops shrinking (its mirror image grows again) and
// goes at once on solid ground or when its time is up.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/effects/debris_motion.h"
#include "game/fx/effects/folder_names.h"

namespace {

const debris::Kind kChip{0, -5, 5, false, false};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_parts_snow_Create_0, self, other);
    debris::Create(frame, self, kChip);
    debris::InitTumble(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_parts_snow_Step_0, self, other);
    debris::DestroyOutsideView(frame, self);
    debris::DestroyOnGroundOrTimeout(frame, self);
    debris::Tumble(frame, self, kChip);
}

GameEvent g_create("o_fx_parts_snow", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_parts_snow", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
