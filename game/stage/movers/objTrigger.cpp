// objTrigger: an area that ends the block editor's mode while the player stands in it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Polls for the player with an alarm instead of every step: the first test comes 10 steps after
// creation, later ones 4 steps apart. A test that finds the player copies v_iOption, which starts
// at 0, into gv_edit.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTrigger_Create_0, self, other);
    frame.line(1);
    Var(self, v_iOption) = 0;
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTrigger_Alarm_0, self, other);
    frame.line(1);
    // Set before the test, so polling goes on whether or not the player is found.
    Builtin(self, b_alarm, 0) = 4;
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        Global(gv_edit) = Var(self, v_iOption).get();
}

GameEvent g_create("objTrigger", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objTrigger", EVENT_ALARM, 0, &Alarm0);

}  // namespace
