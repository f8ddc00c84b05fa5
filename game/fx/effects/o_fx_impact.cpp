// o_fx_impact: an impact that plays once, randomly mirrored; its
// animation holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Gives the sprite a random speed and facing, then lets alarm 0 take over the speed by polling the
// stop flag. The animation-end event destroys the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_impact_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.8, 1);
    frame.line(2);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(3);
    Builtin(self, b_alarm, 0) = 4;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_impact_Alarm_0, self, other);
    frame.line(1);
    // The random speed from creation lasts only until the first alarm; after that the speed is 0
    // or 1. Polling happens every 4 steps, so a stop can take up to 4 steps to show.
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(2);
    // An alarm fires once per setting; without this a held animation would not start again.
    Builtin(self, b_alarm, 0) = 4;
}

GameEvent g_create("o_fx_impact", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_impact", EVENT_ALARM, 0, &Alarm0);

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_impact_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_animation_end("o_fx_impact", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
