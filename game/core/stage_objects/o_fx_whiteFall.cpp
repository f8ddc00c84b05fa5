// o_fx_whiteFall: a faint colour pulse. Its sprite fades in to 0.15 and out
// again with a new random colour at each pulse for about fifteen seconds,
// then turns black and rises to full opacity, where it stays. It does not
// rise while a stage is still opening.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_whiteFall_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_aMax) = 0.15;
    Var(self, v_aMin) = 0;
    Var(self, v_blendSet) = 0;
    Var(self, v_iBlend) = 14;
    Var(self, v_iEnd) = 0;
    Var(self, v_iNew) = 0;
    frame.line(8);
    Builtin(self, b_alarm, 0) = 1;
    Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get() - CValue(2);
}

// Every step: one step of the rise or the fall.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_whiteFall_Alarm_0, self, other);
    frame.line(1);
    const CValue iNew = Var(self, v_iNew).get();
    if (Var(self, v_blendSet).get() == CValue(0) && Global(gv_loading).get() == CValue(0)) {
        frame.line(2);
        if (Builtin(self, b_image_alpha).get() < Var(self, v_aMax).get() + iNew) {
            Builtin(self, b_image_alpha) += iNew * CValue(0.01) + CValue(0.01);
        } else {
            Var(self, v_blendSet) = 1;
        }
    } else if (iNew == CValue(0)) {
        frame.line(6);
        if (Builtin(self, b_image_alpha).get() > Var(self, v_aMin).get()) {
            Builtin(self, b_image_alpha) -= Var(self, v_iEnd).get() * CValue(0.01) + CValue(0.01);
        } else if (Var(self, v_iEnd).get() != CValue(1)) {
            frame.line(9);
            Builtin(self, b_image_blend) = frame.call(fn_choose, 255, 65535, 8388736, 16711935);
            Var(self, v_blendSet) = 0;
        } else {
            frame.line(12);
            Builtin(self, b_image_blend) = 0;
            Var(self, v_iNew) = 1;
            frame.call(fn_scr_debug_message, "THUS END SET");
        }
    } else {
        frame.line(16);
        Var(self, v_blendSet) = 0;
    }
    frame.line(18);
    Builtin(self, b_alarm, 0) = 1;
}

// About once a second: counts the pulsing time down.
void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_whiteFall_Alarm_1, self, other);
    frame.line(1);
    if (Var(self, v_iBlend).get() > CValue(0)) {
        Var(self, v_iBlend) -= 1;
    } else {
        Var(self, v_iEnd) = 1;
    }
    frame.line(2);
    Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get() + CValue(1);
}

GameEvent g_create("o_fx_whiteFall", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("o_fx_whiteFall", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("o_fx_whiteFall", EVENT_ALARM, 1, &Alarm1);

}  // namespace
