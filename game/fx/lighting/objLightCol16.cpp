// objLightCol16: a 16-pixel square caster; it goes where a ladder piece stands
// (when told to), when its unlock flag is set or when the room has no
// lighting controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol16_Create_0, self, other);
    frame.line(1);
    caster_centred_square(frame, 8);
    frame.line(2);
    Var(self, v_ladderkill) = 0;
    Var(self, v_unlockid) = 0;
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol16_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_ladderkill).get().truth() &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_stage_ladder).truth()) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    if (caster_unlock_check(frame, self)) return;
    frame.line(3);
    if (caster_controller_check(frame)) return;
    frame.line(4);
    Builtin(self, b_alarm, 0) = 10;
}

GameEvent g_create("objLightCol16", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightCol16", EVENT_ALARM, 0, &Alarm0);

}  // namespace
