// o_stage_areaunlock: a trigger area that draws nothing; in the first drawn
// frame the player overlaps it, it sets its flag (when still 0) and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_areaunlock_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_areaunlock_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid == CValue(0)) return;
    frame.line(2);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        if (door_flag(unlockid) == CValue(0)) door_flag_set(frame, unlockid, 1);
        frame.line(4);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_stage_areaunlock", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_areaunlock", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
