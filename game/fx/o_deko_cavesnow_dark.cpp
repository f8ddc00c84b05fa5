// o_deko_cavesnow_dark: dark cave snow, drawn only while in view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cavesnow_dark_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) frame.call(fn_draw_self);
}

GameEvent g_draw("o_deko_cavesnow_dark", EVENT_DRAW, 0, &Draw);

}  // namespace
