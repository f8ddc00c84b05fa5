// o_stage_npc2pc: a prop beside the companion EX3 that animates while the
// game runs; it checks every 30 steps whether the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr int32_t kCheckSteps = 30;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2pc_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = kCheckSteps;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2pc_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(1) ? 0 : 1;
    frame.line(2);
    Builtin(self, b_alarm, 0) = kCheckSteps;
}

GameEvent g_create("o_stage_npc2pc", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_npc2pc", EVENT_ALARM, 0, &Alarm0);

}  // namespace
