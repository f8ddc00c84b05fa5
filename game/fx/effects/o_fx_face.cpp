// o_fx_face: a placed face with an aqua light; every 30 to 90 steps it picks
// a new faintness, and it holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Drives a slow flicker from one alarm that rearms itself. Create sets the first look, the first
// 30-step wait and the light; Alarm0 then changes the look and chooses the next wait.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_face_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
    frame.line(2);
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.3, 0.5);
    frame.line(3);
    Builtin(self, b_alarm, 0) = 30;
    frame.line(4);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 16776960);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_face_Alarm_0, self, other);
    frame.line(1);
    // The stop state is seen only when the alarm fires, so the animation may freeze or resume up
    // to 90 steps late.
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(4);
        Builtin(self, b_image_speed) = 0.1;
        Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.3, 0.5);
    }
    frame.line(7);
    // An alarm fires once, so it is set again on both branches; otherwise a stop would end the
    // flicker for good.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 30, 90);
}

GameEvent g_create("o_fx_face", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_face", EVENT_ALARM, 0, &Alarm0);

}  // namespace
