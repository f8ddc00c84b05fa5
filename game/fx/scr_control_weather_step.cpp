// scr_control_weather_step(): while the game is stopped, holds the recorded
// weather layers' scroll and their backgrounds' animation (and the wind
// layer's picture, never its scroll) at 0 every step; on the first running
// step after, writes the recorded speeds back once.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void SetFrozen(ZMObjectBase* self, double frozen) {
    CValue table = Var(self, v_bg_snowfx).get();
    CValue row = table[0];
    row[0] = frozen;
    table[0] = row;
    Var(self, v_bg_snowfx) = table;
}

RValue ScrControlWeatherStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_weather_step, self, other, argc, args);
    frame.line(1);
    const CValue table = Var(self, v_bg_snowfx).get();
    const bool running = Global(gv_stop).get() == CValue(0);
    if (running && CValue(table[0])[0] != CValue(1)) return frame.ret();
    frame.line(2);
    for (int32_t r = 1; r <= 4; ++r) {
        const CValue row = table[r];
        if (row[0] == CValue(0)) continue;
        frame.call(fn_layer_hspeed, row[0], running ? row[1] : CValue(0));
        frame.call(fn_layer_vspeed, row[0], running ? row[2] : CValue(0));
        frame.call(fn_layer_background_speed, row[3], running ? row[4] : CValue(0));
    }
    frame.line(3);
    if (Var(self, v_iBgWind0).get() != CValue(0))
        frame.call(fn_layer_background_speed, Var(self, v_iBgWind1).get(),
                   running ? Var(self, v_iBgWind2).get() : CValue(0));
    frame.line(4);
    SetFrozen(self, running ? 0 : 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_weather_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_weather_step) = Method_New(&ScrControlWeatherStep);
    return frame.ret();
}

GameScript g_script("scr_control_weather_step", &ScrControlWeatherStep);
GameGlobalScript g_file("scr_control_weather_step", 10, &FileInit);

}  // namespace
