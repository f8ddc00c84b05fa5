// o_fx_flash: draws the requested stage flash over the view at a strength
// that runs down by 0.01 per frame, and goes once it has run out.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_flash_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stage_flash).get() <= CValue(0)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    const CValue left = Global(gv_view_x).get();
    const CValue top = Global(gv_view_y).get();
    frame.call(fn_draw_sprite_stretched_ext, spr::spr_fx_flash, 0, left - CValue(16), top - CValue(16),
               Global(gv_view_xw).get() - left + CValue(32), Global(gv_view_yh).get() - top + CValue(32), 16777215,
               Global(gv_stage_flash).get() * CValue(0.8));
    // No object slows the flash down in this game, so it always runs down at the normal rate.
    frame.line(7);
    Global(gv_stage_flash) -= 0.01;
}

GameEvent g_draw("o_fx_flash", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
