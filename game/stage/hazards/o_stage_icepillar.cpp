// o_stage_icepillar: a frozen middle-burning fire pillar: a terrain block that thaws back into it, pulsing in its last 120 frames.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/fire_pillar.h"
#include "game/stage/hazards/folder_names.h"

namespace {

const IcePillarKind kKind{obj::o_stage_firepa, false};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_icepillar_Create_0, self, other);
    ice_pillar_create(frame, self, kKind);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_icepillar_Draw_0, self, other);
    ice_pillar_draw(frame, self, kKind);
}

GameEvent g_create("o_stage_icepillar", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_icepillar", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
