// objNpcTaro: the Byronian who speaks an alien language.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Sets two dialogue ids and a height offset after the shared NPC initialisation, then hands the
// draw and alarm events to the common NPC handlers.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcTaro_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_dialogFirst) = 430;
    // The ids aren't consecutive: 430 is followed by 432. dialogEnd isn't assigned here, so it
    // stays as scrNpcInit left it.
    Var(self, v_dialogSecond) = 432;
    Var(self, v_hAdd) = 32;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcTaro_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcTaro_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcTaro_Alarm_0"); }

GameEvent g_create("objNpcTaro", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcTaro", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcTaro", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcTaro", EVENT_ALARM, 0, &Alarm0);

}  // namespace
