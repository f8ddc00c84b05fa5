// objStageDashFront: the overlay drawn in front of a dash field; the field
// under it hands it its size and alpha. It stands still for 20 steps, then
// follows the freeze flag, re-read every 20 steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashFront_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_alarm, 0) = 20;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashFront_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
    Builtin(self, b_alarm, 0) = 20;
}

GameEvent g_create("objStageDashFront", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageDashFront", EVENT_ALARM, 0, &Alarm0);

}  // namespace
