// o_scorecap: the level-up panel. It holds the game (global.scorecap) from its
// creation and closes at its first step with the save its close button makes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_save("scr_save");
GameFunction fn_instance_destroy("instance_destroy");
GameVariable v_scorecap("scorecap");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_scorecap_Create_0", self, other);
    frame.line(1);
    Global(v_scorecap) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_scorecap_Step_0", self, other);
    frame.line(1);
    Global(v_scorecap) = 0;
    frame.call(fn_scr_save);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_scorecap", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_scorecap", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
