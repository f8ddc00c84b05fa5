// objNpcWicca: the hologram AMM; talking to it opens the survival gear screen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Marks the NPC as having a menu and sets its height offset after the shared initialisation; draw
// and alarm events go to the common NPC handlers.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcWicca_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    // No dialogue id is assigned in this event, so those fields stay as scrNpcInit left them.
    Var(self, v_hasMenu) = 1;
    Var(self, v_hAdd) = 32;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcWicca_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcWicca_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcWicca_Alarm_0"); }

GameEvent g_create("objNpcWicca", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcWicca", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcWicca", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcWicca", EVENT_ALARM, 0, &Alarm0);

}  // namespace
