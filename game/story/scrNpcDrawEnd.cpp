// scrNpcDrawEnd(): draws the attention sign that scrNpcDraw chose above the
// character, pulsing, while play runs, after the room's first second, with the
// player 48 px or more away and the character's origin inside the view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kNearPlayer = 48;
constexpr double kSignHeight = 56;

RValue ScrNpcDrawEnd(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcDrawEnd, self, other, argc, args);
    frame.line(1);
    CValue busy = Global(gv_stop).get();
    busy += Global(gv_pause).get();
    busy += Global(gv_inventory).get();
    busy += Global(gv_store_open).get();
    busy += Global(gv_loading).get();
    if (busy != CValue(0) || !(Global(gv_time_room).get() > CValue(1))) return frame.ret();
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16)) <
        CValue(kNearPlayer))
        return frame.ret();
    if (!(Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
          y < Global(gv_view_yh).get()))
        return frame.ret();
    frame.line(5);
    const CValue sign = Var(self, v_drawSign).get();
    CValue sprite = -1;
    if (sign == CValue(1)) sprite = spr::marker;
    if (sign == CValue(2)) sprite = spr::reward_sign;
    if (sprite == CValue(-1)) return frame.ret();
    frame.call(fn_draw_sprite_ext, sprite, -1, x, y - (CValue(kSignHeight) + Var(self, v_hAdd).get()), 1, 1, 0,
               kWhite, CValue(0.6) + CValue(0.2) * Global(gv_blink).get());
    return frame.ret();
}

GameScript g_script("scrNpcDrawEnd", &ScrNpcDrawEnd);

}  // namespace
