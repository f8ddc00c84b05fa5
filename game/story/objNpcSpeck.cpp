// objNpcSpeck: a damaged drone that welcomes strangers to Neon City and turns towards the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Overrides a few fields of the shared NPC setup and forwards the draw and alarm events to the
// common NPC handlers, each with the name of its event.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcSpeck_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_playFx) = snd::snd_170;
    Var(self, v_hAdd) = 4;
    // The first line is the one dialogue id chosen here; dialogSecond and dialogEnd keep the
    // values that scrNpcInit gave them, if any.
    Var(self, v_dialogFirst) = 377;
    Var(self, v_lookAt) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcSpeck_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcSpeck_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcSpeck_Alarm_0"); }

GameEvent g_create("objNpcSpeck", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcSpeck", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcSpeck", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcSpeck", EVENT_ALARM, 0, &Alarm0);

}  // namespace
