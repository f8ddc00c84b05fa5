// o_stage_roomcam: a room camera marker tied to a stage unlock flag; drawn
// only in debug mode, it removes itself once its flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_roomcam_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_roomcam_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) {
        const CValue row = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
        if (row[unlockid.toInt()] > CValue(0)) frame.call(fn_instance_destroy);
    }
    frame.line(2);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_roomcam", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_roomcam", EVENT_DRAW, 0, &Draw);

}  // namespace
