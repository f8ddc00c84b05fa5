// objNpcDev: D3V, the anomaly of the Root Vent who asks for help with testing; in the Betaverse it only thanks
// the player and gives no quest.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

// Gives the NPC its dialogue ids, sound and quest on top of the shared initialisation, then
// replaces the dialogue and quest in one room; drawing and the alarm go to the common NPC
// handlers.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcDev_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_dialogFirst) = 336;
    Var(self, v_dialogSecond) = 337;
    Var(self, v_dialogEnd) = 338;
    Var(self, v_playFx) = snd::snd_165;
    Var(self, v_questId) = 16;
    frame.line(7);
    // This has to follow the general assignments, because it overwrites four of them; the sound
    // stays the same in both cases.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr)) {
        // The list holds pointers to the variable descriptors, so one loop writes the same line
        // id, 481, to all three dialogue stages.
        for (const GameVariable* line : {&v_dialogFirst, &v_dialogSecond, &v_dialogEnd}) Var(self, *line) = 481;
        Var(self, v_questId) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcDev_Draw_0"); }
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    NpcObject_DrawEnd(self, other, "tsk_Object_objNpcDev_Draw_73");
}
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcDev_Alarm_0"); }

GameEvent g_create("objNpcDev", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcDev", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcDev", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcDev", EVENT_ALARM, 0, &Alarm0);

}  // namespace
