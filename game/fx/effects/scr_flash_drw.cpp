// scr_flash_drw(): draws the flash over the view with 100 px to spare on
// every side (not on the console build).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Stretches a white sprite over the view, tinted and faded by the caller's mycol and alpha, which
// must be set before the first draw. It changes neither of them, so the fade has to be stepped
// elsewhere. The current draw colour is left at mycol afterwards.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_flash_drw, self, other, argc, args);
    frame.line(1);
    if (Global(gv_xboxone).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue border = 100;
    frame.call(fn_draw_set_colour, Var(self, v_mycol).get());
    frame.line(3);
    const CValue left = Global(gv_view_x).get();
    const CValue top = Global(gv_view_y).get();
    // The size is right edge minus left edge plus both borders: a view from 0 to 320 is drawn from
    // -100 with a width of 520.
    frame.call(fn_draw_sprite_stretched_ext, spr::spr_fx_white, 0, left - border, top - border,
               Global(gv_view_xw).get() - left + border * CValue(2), Global(gv_view_yh).get() - top + border * CValue(2),
               Var(self, v_mycol).get(), Var(self, v_alpha).get());
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_flash_drw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_flash_drw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_flash_drw", &Script);
GameGlobalScript g_file("scr_flash_drw", 10, &FileInit);

}  // namespace
