// objTribbleDown: a tribble that has landed in the start stage. Every 30
// steps it checks for the player character; once one exists it becomes the
// companion drone (unless a drone already exists) and removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr int32_t kCheckSteps = 30;
constexpr int32_t kDroneDepth = 538;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleDown_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = kCheckSteps;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleDown_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(2);
    Builtin(self, b_alarm, 0) = kCheckSteps;
    frame.line(3);
    if (!frame.call(fn_instance_exists, obj::o_player).truth()) return;
    if (!frame.call(fn_instance_exists, obj::o_player_drone).truth()) {
        frame.line(5);
        frame.call(fn_scr_debug_message, "DUV CREATED FROM TRIBBLE!");
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(16), kDroneDepth,
                   obj::o_player_drone);
    }
    frame.line(8);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objTribbleDown", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objTribbleDown", EVENT_ALARM, 0, &Alarm0);

}  // namespace
