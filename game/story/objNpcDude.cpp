// objNpcDude: a malfunctioning drone that turns towards the player; silent unless its stage gives it a line.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Adds the look-at switch and an extra sprite with a random start value to the shared NPC setup,
// and leaves drawing and the alarm to the common NPC handlers.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcDude_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_lookAt) = 1;
    Var(self, v_iExtraSprite) = spr::drone_character_overlay;
    frame.line(4);
    // irandom includes its upper bound, so this is one of nine values, 0 to 8, and instances can
    // differ from one another.
    Var(self, v_iExtra) = frame.call(fn_irandom, 8);
    // Clears the first line alone; dialogSecond and dialogEnd stay as scrNpcInit left them.
    Var(self, v_dialogFirst) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcDude_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcDude_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcDude_Alarm_0"); }

GameEvent g_create("objNpcDude", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcDude", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcDude", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcDude", EVENT_ALARM, 0, &Alarm0);

}  // namespace
