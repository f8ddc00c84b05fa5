// Stand-in for scr_fx_rain(): creates one weather drop 48 px above the view
// at depth 66000: a snow flake anywhere across the room when there is snow
// and no rain, otherwise a rain drop across the view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_random_range("random_range");
GameFunction fn_scr_create_depth("scr_create_depth");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_view_x("view_x");
GameVariable v_view_y("view_y");
GameVariable v_view_xw("view_xw");
const BuiltinName b_room_width("room_width");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_fx_rain", self, other, result, argc, argv);
    const CValue y = Global(v_view_y).get() - CValue(48);
    if (Global(v_rain).get() == CValue(0) && Global(v_snow).get() > CValue(0)) {
        frame.call(fn_scr_create_depth, frame.call(fn_random_range, 0, Builtin(self, b_room_width).get()), y, 66000,
                   obj::o_fx_snow);
    } else {
        frame.call(fn_scr_create_depth,
                   frame.call(fn_random_range, Global(v_view_x).get(), Global(v_view_xw).get()), y, 66000,
                   obj::o_fx_rain);
    }
    return frame.ret();
}

GameScript g_script("scr_fx_rain", &Script);

}  // namespace
