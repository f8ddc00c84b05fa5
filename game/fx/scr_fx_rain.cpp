// scr_fx_rain(): places one rain drop one margin above the view, across the
// view's width shifted by the slant (wider in the three road rooms), or a
// snow flake anywhere across the room; in a room's first two seconds the
// height is spread over the view; in debug mode some drops fall in front.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kMargin = 48;
constexpr double kDepth = 66000;
constexpr double kWideRooms = 3;
constexpr double kFrontChance = 94;

RValue ScrFxRain(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_rain, self, other, argc, args);
    frame.line(1);
    const CValue m = kMargin;
    CValue y = Global(gv_view_y).get() - m;
    const CValue r = frame.call(fn_irandom, 100);
    int32_t object = obj::o_fx_rain;
    CValue w = 0;
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_menu) || room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_ionRoad))
        w = kWideRooms;
    frame.line(3);
    const CValue a = Global(gv_angledir).get();
    CValue x = frame.call(fn_irandom_range, Global(gv_view_x).get() - m + CValue(16) * a,
                          Global(gv_view_xw).get() + m * w + CValue(16) * a) -
               CValue(4) * a;
    frame.line(4);
    const bool snow = Global(gv_rain).get() == CValue(0) && Global(gv_snow).get() > CValue(0);
    if (snow) {
        object = obj::o_fx_snow;
        x = frame.call(fn_irandom, Builtin(self, b_room_width).get());
        if (Builtin(self, b_object_index).get() == CValue(obj::o_control))
            y = frame.call(fn_irandom, Builtin(self, b_room_height).get());
    }
    frame.line(5);
    if (Global(gv_stage).get() > CValue(0)) {
        if (Global(gv_time_room).get() < CValue(2))
            y = frame.call(fn_irandom_range, -m, Global(gv_view_yh).get() - m);
    } else if (Global(gv_time_menu).get() < CValue(2)) {
        y = frame.call(fn_irandom_range, Global(gv_view_y).get() - m, Global(gv_view_yh).get() - m);
    }
    frame.line(6);
    if (Global(gv_zdebug).get() > CValue(0) && r > CValue(kFrontChance) && Global(gv_rain).get() != CValue(0))
        object = obj::o_fx_rain_front;
    frame.line(7);
    frame.call(fn_scr_create_depth, x, y, kDepth, object);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_rain, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_rain) = Method_New(&ScrFxRain);
    return frame.ret();
}

GameScript g_script("scr_fx_rain", &ScrFxRain);
GameGlobalScript g_file("scr_fx_rain", 10, &FileInit);

}  // namespace
