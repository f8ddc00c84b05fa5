// o_block_setup16: an invisible block; in the lift rooms it is a lift lock, open while its
// flag is set or, until the stage's first flag is set, for a player arriving
// from its entry room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/lift_lock.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) { LiftLock_Create(self, other, "tsk_Object_o_block_setup16_Create_0"); }
void Step(ZMObjectBase* self, ZMObjectBase* other) { LiftLock_Step(self, other, "tsk_Object_o_block_setup16_Step_0"); }
void Draw(ZMObjectBase* self, ZMObjectBase* other) { LiftLock_Draw(self, other, "tsk_Object_o_block_setup16_Draw_0"); }

GameEvent g_create("o_block_setup16", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_block_setup16", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_block_setup16", EVENT_DRAW, 0, &Draw);

}  // namespace
