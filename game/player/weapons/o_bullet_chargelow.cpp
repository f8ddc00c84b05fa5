// o_bullet_chargelow: a weak charged shot that falls from the start; no release
// rule fires it, it exists as its events stand.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_chargelow_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    Builtin(self, b_gravity) = 0.1;
    frame.line(3);
    Global(gv_charge) = 0;
    frame.line(4);
    frame.call(fn_scr_sfx, 53);
    frame.line(5);
    if (DebugLog_On()) frame.call(fn_scr_debugmsg, "CHARGELOW CREATED!");
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_chargelow_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet_chargelow", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bullet_chargelow", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
