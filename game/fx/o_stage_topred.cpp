// o_stage_topred: a red top light; its animation holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/top_light.h"

namespace {

// Leaves setup to top_light::Start and the work of each alarm 0 tick to top_light::Look. Neither
// handler sets the alarm itself, so changes to its timing belong in the shared helpers.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_topred_Create_0, self, other);
    frame.line(1);
    top_light::Start(frame, self);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_topred_Alarm_0, self, other);
    frame.line(1);
    top_light::Look(self);
}

GameEvent g_create("o_stage_topred", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_topred", EVENT_ALARM, 0, &Alarm0);

}  // namespace
