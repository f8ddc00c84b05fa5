// o_stage_jump64: a fixed catapult pad that throws only a player falling onto
// it. In the Recycler and the Exo Prison it stays where it was placed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/catapult_pad.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump64_Create_0, self, other);
    catapult_fixed_create(frame, self);
    frame.line(5);
    Var(self, v_holdup) = 1;
    // The rooms of the stages "Recycler" and "Exo Prison".
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_ionCorridor) || room == CValue(rm::rm_stage_ionLaser)) Var(self, v_bottom) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump64_Step_0, self, other);
    catapult_fixed_step(frame, self, true);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jump64_Draw_0, self, other);
    catapult_draw(frame);
}

GameEvent g_create("o_stage_jump64", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_jump64", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_jump64", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
