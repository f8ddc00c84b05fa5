// o_bullet_grenade: the launcher's grenade; it falls under gravity in its flight
// step and explodes where it is destroyed: four scattered blue explosions, then
// an explosion and a blue one at its position.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Creation runs the shared set-up, clears the global charge and plays a sound, and the Step event
// leaves the flight to the shared step routine. The blast hangs on the Destroy event, so removing
// the instance with its events sets it off without a separate explode call.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_grenade_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    Global(gv_charge) = 0;
    frame.line(3);
    frame.call(fn_scr_sfx, 164);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_grenade_Destroy_0, self, other);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    const CValue depth = Builtin(self, b_depth).get();
    frame.line(1);
    // Each pass draws its own offset, up to 24 pixels to either side and up to 16 above, never
    // below: at (100, 200) the four land within x 76 to 124 and y 184 to 200.
    for (int32_t i = 0; i < 4; ++i)
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -24, 24),
                   y + frame.call(fn_irandom_range, -16, 0), depth, obj::o_fx_explosion_dmgblu);
    frame.line(3);
    frame.call(fn_scr_create_depth, x, y, depth, obj::o_fx_explosion_dmg);
    frame.call(fn_scr_create_depth, x, y, depth, obj::o_fx_explosion_dmgblu);
    frame.line(5);
    // The light is ended together with the shot that holds it.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_grenade_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet_grenade", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_grenade", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_grenade", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
