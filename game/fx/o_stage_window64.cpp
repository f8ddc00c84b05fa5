// o_stage_window64: a big window; it stands still in Dronetek HQ and animates elsewhere.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Initialises the window as a deko object, then draws and steps it from the Draw event while it is
// in view. In the emperor room the deko step is skipped and the animation speed is zero.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_window64_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    // Set after the init script, so this zero has the last word over any speed set there.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_emperor)) Builtin(self, b_image_speed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_window64_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_draw_self);
        if (Builtin(self, b_room).get() != CValue(rm::rm_stage_emperor)) frame.call(fn_scr_deko_step);
    }
}

GameEvent g_create("o_stage_window64", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_window64", EVENT_DRAW, 0, &Draw);

}  // namespace
