// objNpcCrafter: the crafter; talking to it opens the constructor screen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Sets up the crafter's menu fields on top of the shared NPC initialisation and forwards both draw
// events to the common NPC handlers, passing the name of the event being run.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcCrafter_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_playFx) = snd::snd_171;
    // Written after scrNpcInit, so the initialisation can't overwrite it or its neighbours.
    Var(self, v_hAdd) = -8;
    Var(self, v_hasMenu) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcCrafter_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcCrafter_Draw_73");
}

GameEvent g_create("objNpcCrafter", EVENT_CREATE, 0, &Create);
// No alarm event is registered here, unlike for the NPCs with dialogue lines.
GameEvent g_draw("objNpcCrafter", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcCrafter", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
