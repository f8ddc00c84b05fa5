// o_bullet_charge: the charged shot of weapons 3 and 13; its set-up adds half the
// charge to its pierce, and firing it resets the charge.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Creation sets the shot up through the shared routine, uses up the global charge and plays sound
// and rumble; the Step event hands the flight to the shared step routine.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_charge_Create_0, self, other);
    frame.line(1);
    if (DebugLog_On())
        frame.call(fn_scr_debugmsg, CValue("CHARGE: FIRED ") + frame.call(fn_string, Global(gv_chargeFired).get()) +
                                        CValue(" ") + frame.call(fn_string, Global(gv_aimDir).get()));
    frame.line(2);
    frame.call(fn_scr_bullet_init);
    frame.line(3);
    // Must stay after the set-up call, which still reads the charge for the pierce; cleared
    // earlier, the shot would lose that bonus.
    Global(gv_charge) = 0;
    frame.line(4);
    frame.call(fn_scr_sfx, 156);
    frame.line(5);
    frame.call(fn_scr_rumble_ext, 10, 170, 20, 240);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_charge_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet_charge", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bullet_charge", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
