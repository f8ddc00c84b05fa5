// o_fx_robohead: a robot head thrown off as flying debris.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// Prepares the random movement once at creation, then advances it on each step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_robohead_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_move_random_init);
}

// With no Draw event registered here, movement belongs in Step, unlike o_fx_bullethull, which
// moves while drawing.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_robohead_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_move_random_step);
}

GameEvent g_create("o_fx_robohead", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_robohead", EVENT_STEP, 0, &Step);

}  // namespace
