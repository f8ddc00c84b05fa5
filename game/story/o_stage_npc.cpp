// o_stage_npc: PR4Y, a character of the NPC framework whose first
// conversation offers to teach the Lyzz language for energy.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    frame.line(2);
    Var(self, v_dialogFirst) = 378;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_o_stage_npc_Draw_0"); }

GameEvent g_create("o_stage_npc", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_npc", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
