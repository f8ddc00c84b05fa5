// o_stage_ship: a ship drifting slowly through the room the way it faces; it
// vanishes once it leaves the room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kDrift = 0.05;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ship_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    Builtin(self, b_image_speed) = 0.1;
    Builtin(self, b_hspeed) = Builtin(self, b_image_xscale).get() * CValue(kDrift);
}

void Outside(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ship_Other_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_stage_ship", EVENT_CREATE, 0, &Create);
GameEvent g_outside("o_stage_ship", EVENT_OTHER, EVENT_OTHER_OUTSIDE, &Outside);

}  // namespace
