// objNpcTrip: TR1P, the broken robot that asks to be repaired. A dialogue
// reaction makes it repairable; the repair sets its unlock flag 7 and grants
// 2 karma, and from then on it thanks the player with its reward. While its
// talk button is hidden it shows its waiting mark.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_object_events.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcTrip_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scrNpcInit);
    Var(self, v_playFx) = snd::snd_170;
    Var(self, v_dialogFirst) = 397;
    Var(self, v_dialogSecond) = 400;
    Var(self, v_dialogEnd) = 497;
    Var(self, v_canRepair) = 0;
    Var(self, v_unlockid) = 7;
    Var(self, v_questKarma) = 2;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Draw(self, other, "tsk_Object_objNpcTrip_Draw_0"); }

void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcTrip_Draw_73, self, other);
    frame.line(1);
    frame.call(fn_scrNpcDrawEnd);
    frame.line(2);
    if (Var(self, v_hideButton).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::auto_aim_marker, -1, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(6));
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) { NpcObject_Alarm(self, other, "tsk_Object_objNpcTrip_Alarm_0"); }

GameEvent g_create("objNpcTrip", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objNpcTrip", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_drawEnd("objNpcTrip", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_alarm("objNpcTrip", EVENT_ALARM, 0, &Alarm0);

}  // namespace
