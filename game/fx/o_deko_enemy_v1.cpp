// o_deko_enemy_v1: a dormant walker in the background; its animation holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Gives a background walker a random animation speed at creation, then lets a self-renewing alarm
// replace it with kRunning or 0, depending on gv_stop. The random value therefore lasts until the
// first alarm.
constexpr double kPeriod = 10;
constexpr double kRunning = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_enemy_v1_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.1, 0.2);
    Builtin(self, b_alarm, 0) = kPeriod;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_enemy_v1_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(kRunning);
    // GameMaker alarms fire once, so without this line gv_stop would be read a single time.
    Builtin(self, b_alarm, 0) = kPeriod;
}

GameEvent g_create("o_deko_enemy_v1", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_deko_enemy_v1", EVENT_ALARM, 0, &Alarm0);

}  // namespace
