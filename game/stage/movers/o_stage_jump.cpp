// o_stage_jump: a fixed catapult pad. It rests on the ground and throws a
// touching player up with strength 7, or only while up is held when `holdup` is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/movers/catapult_pad.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump_Create_0, self, other);
    catapult_fixed_create(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump_Step_0, self, other);
    catapult_fixed_step(frame, self, false);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump_Draw_0, self, other);
    catapult_draw(frame);
}

GameEvent g_create("o_stage_jump", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_jump", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_jump", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
