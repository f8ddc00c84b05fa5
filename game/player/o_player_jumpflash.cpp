// o_player_jumpflash: an after-image of a jump, facing the way the player looked, fading
// by 0.05 per step until it is gone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_jumpflash_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = Global(gv_look_dir).get();
    Builtin(self, b_image_alpha) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_jumpflash_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_image_alpha).get() > CValue(0)) {
        Builtin(self, b_image_alpha) -= 0.05;
    } else {
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_player_jumpflash", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_player_jumpflash", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
