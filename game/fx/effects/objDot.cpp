// objDot: a placed dot, hidden while the online-play screens' flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDot_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_killNumba).get() == CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_draw("objDot", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
