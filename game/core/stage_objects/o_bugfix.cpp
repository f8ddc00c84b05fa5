// o_bugfix: in the Road Hunter stage, once the room has run three seconds,
// sets the stage's unlock flag 1 when the boss it belongs to is absent, then
// removes itself. In any other room it does nothing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bugfix_Create_0, self, other);
    frame.line(1);
    Var(self, v_done) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bugfix_Step_0, self, other);
    frame.line(1);
    if (Global(gv_time_room).get() > CValue(3) && Builtin(self, b_room).get() == CValue(rm::rm_stage_roboss)) {
        frame.line(2);
        const int32_t stage = Global(gv_stage_id).get().toInt();
        CValue flags = Global(gv_stage_unlock).get()[stage];
        if (!frame.call(fn_scrInstanceExists, obj::o_enemy_rotaboss).truth() && flags[1] == CValue(0)) {
            flags[1] = 1;
            Global(gv_stage_unlock)[stage] = flags;
        }
        frame.line(4);
        Var(self, v_done) = 1;
    }
    frame.line(6);
    if (Var(self, v_done).get() == CValue(1)) {
        if (DebugLog_On()) {
            CValue text = "!!! BUGFIX: ";
            text += frame.call(fn_room_get_name, Builtin(self, b_room).get());
            text += " DONE!";
            frame.call(fn_scr_debugmsg, text);
        }
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_bugfix", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bugfix", EVENT_STEP, 0, &Step);

}  // namespace
