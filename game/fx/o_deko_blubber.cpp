// o_deko_blubber: a bubbling creature that faces a random way each cycle; its animation holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Polls the stop flag with an alarm instead of every step, so the animation may react up to 10
// steps late. Create leaves it still until the first alarm, and each finished animation cycle
// picks a new facing.
constexpr double kPeriod = 10;
constexpr double kRunning = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_blubber_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_imx) = Builtin(self, b_image_xscale).get();
    Builtin(self, b_alarm, 0) = kPeriod;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_blubber_Alarm_0, self, other);
    frame.line(1);
    // An alarm fires once, so it must be set again here or the polling would end.
    Builtin(self, b_alarm, 0) = kPeriod;
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(kRunning);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_blubber_Other_7, self, other);
    frame.line(1);
    if (Builtin(self, b_image_speed).get() == CValue(0)) return;
    const CValue imx = Var(self, v_imx).get();
    // Chooses from the stored starting scale, so only the sign changes and the size stays: 2 gives
    // -2 or 2, and half the cycles keep a given side.
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -imx, imx);
}

GameEvent g_create("o_deko_blubber", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_deko_blubber", EVENT_ALARM, 0, &Alarm0);
GameEvent g_end("o_deko_blubber", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
