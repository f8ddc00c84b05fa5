// o_deko_window1632: an animated window that freezes during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Prepares the decoration state once, then draws and steps the window while it is in view. These
// events neither read gv_stop nor set an animation speed themselves; any such handling is left to
// the two decoration scripts.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_window1632_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_window1632_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_deko_step);
    }
}

GameEvent g_create("o_deko_window1632", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_window1632", EVENT_DRAW, 0, &Draw);

}  // namespace
