// o_marker: a debug marker, drawn only while global.zdebug is above 0.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_marker_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_draw("o_marker", EVENT_DRAW, 0, &Draw);

}  // namespace
