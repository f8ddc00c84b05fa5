// o_watersplash: a placed splash that loops for as long as its room lasts,
// from a random frame, and holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_watersplash_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    frame.line(3);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_watersplash_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
}

GameEvent g_create("o_watersplash", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_watersplash", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
