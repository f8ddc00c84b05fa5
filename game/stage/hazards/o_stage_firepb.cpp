// o_stage_firepb: a fire pillar burning at both ends of its cycle; it hurts and burns a player touching it, and a charged shot freezes it once the player owns the cryo item.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/fire_pillar.h"
#include "game/stage/hazards/folder_names.h"

namespace {

const FirePillarKind kKind{false, 101, 1, false, obj::o_stage_icepb};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_firepb_Create_0, self, other);
    fire_pillar_create(frame, self, kKind);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_firepb_Step_0, self, other);
    fire_pillar_step(frame, self, kKind);
}

GameEvent g_create("o_stage_firepb", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_firepb", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
