// o_stage_firepa: a fire pillar burning in the middle of its cycle; it hurts and burns a player touching it, and a charged shot freezes it once the player owns the cryo item.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/fire_pillar.h"
#include "game/stage/hazards/folder_names.h"

namespace {

const FirePillarKind kKind{true, 102, 0, true, obj::o_stage_icepillar};
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_firepa_Create_0, self, other);
    fire_pillar_create(frame, self, kKind);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_firepa_Step_0, self, other);
    fire_pillar_step(frame, self, kKind);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_firepa_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_scr_fx_hit);
}
GameEvent g_create("o_stage_firepa", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_firepa", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_firepa", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
}  // namespace
