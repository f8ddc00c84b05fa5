// objNpcTron: the tower guardian; it speaks the framework's default lines.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Uses the shared NPC initialisation unchanged and connects the draw and alarm events to the
// common NPC handlers, so this object differs from others in its event names and registrations
// alone.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcTron_Create_0, self, other);
    frame.line(1);
    // An override for this NPC belongs after this call, where the initialisation can no longer
    // replace it.
    frame.call(fn_scrNpcInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcTron_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcTron_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcTron_Alarm_0"); }

GameEvent g_create("objNpcTron", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcTron", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcTron", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcTron", EVENT_ALARM, 0, &Alarm0);

}  // namespace
