// o_deko_techboss: a boss-room ornament whose animation holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Holds the animation until the first alarm, then picks 0.2 or 0 from gv_stop every 30 steps. A
// stop, or its end, may thus take up to 30 steps to show.
constexpr double kPeriod = 30;
constexpr double kRunning = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_techboss_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_alarm, 0) = kPeriod;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_techboss_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(kRunning);
    // Rearmed in both cases, so the alarm that freezes the ornament is followed by one that can
    // start it again.
    Builtin(self, b_alarm, 0) = kPeriod;
}

GameEvent g_create("o_deko_techboss", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_deko_techboss", EVENT_ALARM, 0, &Alarm0);

}  // namespace
