// o_block_noplayer: a marker drawn only in the debug mode.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_noplayer_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_draw("o_block_noplayer", EVENT_DRAW, 0, &Draw);

}  // namespace
