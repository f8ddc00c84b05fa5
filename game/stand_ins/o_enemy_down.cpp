// Stand-in for the wreck o_enemy_down, whose own object is not built yet: its
// Create starts the boss fields at 0 (the enemy death handling then hands it
// the beaten boss's iamboss), and its Alarm 0 and Destroy run the boss
// unlocks once for a boss's wreck.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_enemy_bossunlocks("scr_enemy_bossunlocks");
GameVariable v_iamboss("iamboss");
GameVariable v_unlockid("unlockid");
GameVariable v_doOnce("doOnce");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Create_0", self, other);
    frame.line(1);
    Var(self, v_iamboss) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_doOnce) = 0;
}

void Unlocks(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_iamboss).get() > CValue(0) && Var(self, v_doOnce).get() == CValue(0)) {
        frame.call(fn_scr_enemy_bossunlocks);
        Var(self, v_doOnce) = 1;
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Alarm_0", self, other);
    frame.line(1);
    Unlocks(frame, self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Destroy_0", self, other);
    frame.line(1);
    Unlocks(frame, self);
}

GameEvent g_create("o_enemy_down", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_enemy_down", EVENT_ALARM, 0, &Alarm0);
GameEvent g_destroy("o_enemy_down", EVENT_DESTROY, 0, &Destroy);

}  // namespace
