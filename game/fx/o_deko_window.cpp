// o_deko_window: an animated window that may show whether the planet's teleporter is online.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Draws and animates the window while it is in view and, where other code has set v_teleporter to
// 1, writes the teleporter state at its position. The planet is looked up once at creation from
// the current stage, so a later change of gv_stage_id does not alter which entry is read.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_window_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    Var(self, v_teleporter) = 0;
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_window_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_deko_step);
    }
    frame.line(2);
    if (Var(self, v_teleporter).get() != CValue(1)) return;
    // OFFLINE is the default, and an entry above 0 for this planet turns it into ONLINE. The entry
    // is read again on every draw, so the label follows a change at once.
    CValue text = "OFFLINE";
    if (Global(gv_player_teleport).get()[Var(self, v_planetId).get().toInt()] > CValue(0)) text = "ONLINE";
    frame.call(fn_draw_text_pixel, text, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 16777215, 0.4, 0, 0);
}

GameEvent g_create("o_deko_window", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_window", EVENT_DRAW, 0, &Draw);

}  // namespace
