// objNpcDrone: the transmission unit M4RV; in Neon City it is silent.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Relies on the shared NPC initialisation for its setup and changes the result in one room; the
// draw and alarm events are passed on to the common NPC handlers under their own event names.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcDrone_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    frame.line(2);
    // Outside this room the three dialogue ids keep whatever scrNpcInit left in them. The zeros
    // must be written after that call, or it could replace them.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionCity)) {
        for (const GameVariable* line : {&v_dialogFirst, &v_dialogSecond, &v_dialogEnd}) Var(self, *line) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcDrone_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcDrone_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcDrone_Alarm_0"); }

GameEvent g_create("objNpcDrone", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcDrone", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcDrone", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcDrone", EVENT_ALARM, 0, &Alarm0);

}  // namespace
