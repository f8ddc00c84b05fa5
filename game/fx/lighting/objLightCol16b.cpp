// objLightCol16b: a 16-pixel square caster from its origin; it goes when the
// room has no lighting controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Gives the caster a square outline reaching 16 right and down from its origin, then keeps an
// alarm running that checks for the lighting controller. The first check comes after 10 steps and
// later ones every 4. Once the check has destroyed the caster, the alarm returns without setting
// itself again.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol16b_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    frame.line(2);
    caster_origin_square(frame, 16);
    frame.line(3);
    Var(self, v_ladderkill) = 0;
    Builtin(self, b_alarm, 0) = 10;
    Var(self, v_ySet) = Builtin(self, b_image_yscale).get();
    Var(self, v_isOpen) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol16b_Alarm_0, self, other);
    frame.line(1);
    if (caster_controller_check(frame)) return;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 4;
}

GameEvent g_create("objLightCol16b", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightCol16b", EVENT_ALARM, 0, &Alarm0);

}  // namespace
