// o_stage_stachel: a still spike strip that throws a player landing on it upright.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stachel_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrStageSpikeInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stachel_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrStageSpike);
}

GameEvent g_create("o_stage_stachel", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_stachel", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
