// objNpcShiz: SC4R, the Emperor's servant, who gives the cult's quest and its reward once unlocked.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Fills in character, dialogue, reward and unlock fields after the shared NPC initialisation; the
// common NPC handlers then do the drawing and the alarm work for this instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcShiz_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_charId) = 13;
    Var(self, v_dialogFirst) = 372;
    // The second and end stages share one line id, so a change to the text of 472 shows in both.
    Var(self, v_dialogSecond) = 472;
    Var(self, v_dialogEnd) = 472;
    Var(self, v_rewardItem) = 65;
    Var(self, v_rewardRarity) = 4;
    Var(self, v_hAdd) = -40;
    // Like the fields above, this is set after scrNpcInit so that the initialisation can't replace
    // it.
    Var(self, v_unlockid) = 7;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcShiz_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcShiz_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcShiz_Alarm_0"); }

GameEvent g_create("objNpcShiz", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcShiz", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcShiz", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcShiz", EVENT_ALARM, 0, &Alarm0);

}  // namespace
