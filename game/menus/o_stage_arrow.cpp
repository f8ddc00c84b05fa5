// o_stage_arrow: a guide arrow placed in a stage; it points the way until its
// stage unlock flag is set, then removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_arrow_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_arrow_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && frame.call(fn_scrGetUnlock, Global(gv_stage_id).get(), unlockid) > CValue(0)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_arrow", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_arrow", EVENT_DRAW, 0, &Draw);

}  // namespace
