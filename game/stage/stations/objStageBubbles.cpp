// objStageBubbles: the older oxygen station: the same refill and bubbles as
// the oxygen station, animating faster, without the scanner or a Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/stations/folder_names.h"
#include "game/stage/stations/station_bubbles.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBubbles_Create_0, self, other);
    frame.line(1);
    Station_Create(frame, self);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBubbles_Alarm_0, self, other);
    frame.line(1);
    Station_Bubbles(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBubbles_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 1;
    frame.line(4);
    Station_RefillOxygen(frame, self);
}

GameEvent g_create("objStageBubbles", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageBubbles", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("objStageBubbles", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
