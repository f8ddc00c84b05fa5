// o_bullet_dcharge: a half-size charged shot; no routine fires it, it exists as
// its events stand.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Runs the shared set-up first, then lays its own type, sound and scale over the result, and
// leaves the flight to the shared step routine.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_dcharge_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    // Set after the shared set-up, so 3 stands whatever that routine wrote.
    Var(self, v_bullet_type) = 3;
    frame.line(3);
    frame.call(fn_scr_sfx, 129);
    frame.line(4);
    // Scales what the set-up left instead of setting 0.5 outright: 1 becomes 0.5, and a mirrored
    // -1 becomes -0.5.
    Builtin(self, b_image_xscale) = Builtin(self, b_image_xscale).get() * CValue(0.5);
    Builtin(self, b_image_yscale) = Builtin(self, b_image_yscale).get() * CValue(0.5);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_dcharge_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet_dcharge", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bullet_dcharge", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
