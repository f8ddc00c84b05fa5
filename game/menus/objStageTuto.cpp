// objStageTuto: a tutorial sign placed in a stage; it shows while its stage unlock flag is
// unset and hides once the flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTuto_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTuto_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && frame.call(fn_scrGetUnlock, Global(gv_stage_id).get(), unlockid) > CValue(0)) return;
    frame.line(2);
    frame.call(fn_draw_self);
}

GameEvent g_create("objStageTuto", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageTuto", EVENT_DRAW, 0, &Draw);

}  // namespace
