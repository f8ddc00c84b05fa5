// scr_epbar(value, max, x, y): the energy (psi) bar; it shows only while neither full nor empty.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

// Draws the bar in two layers: a translucent 18-pixel backing centred on x, then a fill of at most
// 16 pixels, inset so that one pixel of backing shows at each end when full width is neared.
constexpr double kWhite = 16777215;

}  // namespace

RValue ScrEpbar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_epbar, self, other, argc, args);
    const CValue& value = frame.arg(0);
    const CValue& max = frame.arg(1);
    const CValue& x = frame.arg(2);
    frame.line(1);
    if (!(value < max && value > CValue(0) && max != CValue(0))) return frame.ret();
    frame.line(2);
    // The caller's sph must be set beforehand, as scr_hpbar_init does; a larger value raises the
    // bar.
    const CValue top = frame.arg(3) - Var(self, v_sph).get() - CValue(0);
    frame.line(3);
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, 0, x - CValue(9), top, 18, 3, kWhite, 0.6);
    frame.line(4);
    // Value 10 of max 40 gives 16 / 40 * 10 = 4 pixels.
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, 3, x - CValue(7), top, CValue(16) / max * value, 3, kWhite, 1);
    return frame.ret();
}

namespace {
GameScript g_script("scr_epbar", &ScrEpbar);
}  // namespace
