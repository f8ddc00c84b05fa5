// objStageTechSpikes: tech spikes of the recycler: animated, they hurt the player by 12 in every drawn frame of contact.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTechSpikes_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrStageSpikeInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTechSpikes_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrStageSpike);
}

GameEvent g_create("objStageTechSpikes", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageTechSpikes", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
