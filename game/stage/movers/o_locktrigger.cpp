// o_locktrigger: an invisible zone that sets its unlock flag the first time
// the player touches it, then is gone; unlock id 0 never fires.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Polls for the player each step and, on contact, writes 1 to the door flag named by v_unlockid,
// marks itself triggered and destroys itself. Create leaves v_unlockid at 0, so whoever places the
// zone has to assign an id afterwards.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_locktrigger_Create_0, self, other);
    frame.line(1);
    for (const NameSlot* slot : {&v_trigid, &v_triggered, &v_cantrig, &v_character, &v_unlockid}) Var(self, *slot) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_locktrigger_Step_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    // The two variable tests come first, so an unassigned or spent zone skips the collision check.
    // Negative ids are refused as well as 0.
    if (Var(self, v_triggered).get() == CValue(0) && unlockid > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        door_flag_set(frame, unlockid, 1);
        Var(self, v_triggered) = 1;
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_locktrigger_Draw_0, self, other);
    frame.line(1);
    // Having a Draw event replaces the engine's default drawing, which keeps the sprite hidden
    // unless gv_zdebug is above 0.
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_locktrigger", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_locktrigger", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_locktrigger", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
